# Dependencies come from Debian's packages (scripts/setup-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
find_package(GTest REQUIRED)
