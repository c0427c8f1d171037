"""Checks a per-problem log with Python's own JSON reader: every line one
object with the documented fields and types (format 5), the name's and the
reply's exact bytes kept.
Usage: check_problem_log.py LOG; prints one line per entry."""
import json
import re
import sys

FIELDS = {
    "format": int, "place": int, "learner": str, "test_start": str, "test_id": str, "number": int, "first": dict, "sign": str,
    "second": dict, "problem": str, "answer": str, "reply": str, "verdict": str,
    "mistakes": list, "seconds": (int, float), "skills": list, "review": bool,
    "for_miss": (dict, type(None)), "practice": bool, "second_try": bool,
}
MISTAKES_OF_VALUE = ["parts added or subtracted separately", "whole parts only",
                     "no common denominator", "no regrouping", "wrong sign",
                     "tops not rewritten"]
MISTAKES_OF_FORM = ["not in lowest terms", "improper fraction", "whole number as a fraction"]

with open(sys.argv[1], "rb") as log:
    for raw in log:
        entry = json.loads(raw.decode("utf-8"))
        for name, kind in FIELDS.items():
            assert isinstance(entry[name], kind), (name, entry)
        assert entry["format"] == 5, entry
        assert "mistake" not in entry, entry
        mistakes = entry["mistakes"]
        kinds = [0 if m in MISTAKES_OF_VALUE else 1 if m in MISTAKES_OF_FORM else None
                 for m in mistakes]
        assert None not in kinds and kinds == sorted(kinds), entry
        assert len(set(mistakes)) == len(mistakes), entry
        assert re.fullmatch("[0-9a-f]{16}", entry["test_id"]), entry
        miss = entry["for_miss"]
        if miss is not None:
            assert sorted(miss) == ["place", "test_id", "test_start"], entry
            assert isinstance(miss["test_start"], str) and isinstance(miss["place"], int), entry
            assert miss["test_id"] is None or re.fullmatch("[0-9a-f]{16}", miss["test_id"]), entry
        reply = bytes.fromhex(entry["reply_hex"]) if "reply_hex" in entry else entry["reply"].encode()
        learner = (bytes.fromhex(entry["learner_hex"]) if "learner_hex" in entry
                   else entry["learner"].encode())
        print(learner.decode("utf-8", "backslashreplace"), entry["place"], entry["number"], entry["verdict"], ",".join(entry["mistakes"]) or "-",
              entry["test_start"], reply.hex(), ",".join(entry["skills"]),
              "-" if miss is None else f'{miss["test_start"]}#{miss["place"]}', sep="|")
