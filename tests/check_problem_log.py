"""Checks a per-problem log with Python's own JSON reader: every line one
object with the documented fields and types, the name's and the reply's
exact bytes kept.
Usage: check_problem_log.py LOG; prints one line per entry."""
import json
import sys

FIELDS = {
    "format": int, "place": int, "learner": str, "test_start": str, "number": int, "first": dict, "sign": str,
    "second": dict, "problem": str, "answer": str, "reply": str, "verdict": str,
    "mistake": str, "seconds": (int, float), "skills": list, "review": bool,
}

with open(sys.argv[1], "rb") as log:
    for raw in log:
        entry = json.loads(raw.decode("utf-8"))
        for name, kind in FIELDS.items():
            assert isinstance(entry[name], kind), (name, entry)
        assert entry["format"] == 2, entry
        reply = bytes.fromhex(entry["reply_hex"]) if "reply_hex" in entry else entry["reply"].encode()
        learner = (bytes.fromhex(entry["learner_hex"]) if "learner_hex" in entry
                   else entry["learner"].encode())
        print(learner.decode("utf-8", "backslashreplace"), entry["place"], entry["number"], entry["verdict"], entry["mistake"] or "-",
              entry["test_start"], reply.hex(), ",".join(entry["skills"]), sep="|")
