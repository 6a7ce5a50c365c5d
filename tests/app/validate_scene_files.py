#!/usr/bin/env python3
"""Validates every shipped scene, prefab and data record against the schema the game prints.

validate_scene_files.py GAME ASSETS_DIR FAULTS_FILE

FAULTS_FILE, a scene with known faults, must be rejected at each of them: a schema that
accepted anything would pass the shipped files too.
"""
import json
import pathlib
import subprocess
import sys

import jsonschema

game, assets, faults = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
schema = json.loads(subprocess.run([game, "--print-scene-schema"], check=True, capture_output=True, text=True).stdout)
jsonschema.Draft7Validator.check_schema(schema)
validator = jsonschema.Draft7Validator(schema)


def problems(path):
    return ["/" + "/".join(map(str, e.absolute_path)) for e in validator.iter_errors(json.loads(path.read_text()))]


failed = False
# Every JSON file the game ships is a scene, a prefab or a data record.
files = sorted(assets.rglob("*.json"))
for path in files:
    for where in problems(path):
        print(f"{path}: invalid at {where}")
        failed = True
expected = {"/", "/objects/0", "/objects/0/layer", "/objects/0/components/0/color", "/objects/0/components/0/mesh",
            "/objects/0/components/1/type", "/objects/1/position", "/objects/2/components/0/fieldOfView"}
found = set(problems(faults))
if found != expected:
    print(f"{faults}: expected faults at {sorted(expected)}, the schema found {sorted(found)}")
    failed = True
print(f"{len(files)} shipped files validated")
sys.exit(1 if failed else 0)
