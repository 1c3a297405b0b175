"""The environment of a client process run under another locale: the locales
compiled into the build tree (tests/e2e/make_locales.sh, the e2e.locales
fixture; a test says LOCALES in its CMake line) named by LOCPATH, and the
locale set in LANG and LC_ALL, as a user's shell would set them."""

import os

FOLDER = os.environ.get("E2E_LOCALES", "")


def locale_env(name, base=None, **extra):
    """A copy of base (os.environ by default) whose processes run under the
    locale name ("tr_TR.UTF-8", "C", ...), with extra variables added."""
    env = dict(os.environ if base is None else base)
    if name not in ("C", "POSIX", "C.UTF-8"):
        if not os.path.isdir(os.path.join(FOLDER, name)):
            raise AssertionError("the locale %s is not compiled in %r (the e2e.locales fixture)" % (name, FOLDER))
    env["LOCPATH"] = FOLDER
    env["LANG"] = name
    env["LC_ALL"] = name
    env.update(extra)
    return env
