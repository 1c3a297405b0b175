"""Makes an emulator account of its own for one end-to-end run and prints a
connection string for it: DRIVER=ZorbelODBC, the engine given, the emulator's
endpoint. The account's command "select 42 as held" (any text naming
"held") keeps running until it is cancelled.

Usage: zorbel_account.py EMULATOR-STATE-FILE ENGINE"""

import json
import sys
import urllib.request
import uuid

state = json.load(open(sys.argv[1]))
base = "http://127.0.0.1:%d/" % state["http_port"]
opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
token = "e2e-" + uuid.uuid4().hex


def post(path, value):
    request = urllib.request.Request(base + "__control/" + path, data=json.dumps(value).encode(), method="POST")
    opener.open(request, timeout=30).read()


post("accounts", {"token": token})
post("accounts/%s/scenarios" % token, {"match": "held", "script": {"polls": 100000}})
print("DRIVER={ZorbelODBC};DSI=%s;APITOKEN=%s;ENDPOINT=%s;CLUSTER_LABEL=default;USE_S3=false"
      % (sys.argv[2], token, base))
