#!/usr/bin/env python3
"""Simulated learners play the built drill through its dialogue, the plain
drill and --practice, and count the problems each needs until every skill
is truly mastered.

Usage: simulated_learners.py DRILL SHIM [--learners N] [--tests T] [--jobs J]
                             [--first-seed S] [--json FILE]

DRILL is the built mixdrill; SHIM a shared library that fixes time() at
MIXDRILL_FIXED_TIME (bench/practice-run builds both). Each learner plays
both drills in pipes, as a person at a keyboard would: it reads each problem
as shown, answers it, and says "y" to go again, for T tests of ten problems.

The learner (the same model in both drills, fixed so that no figure can be
tuned to the drill):
- each skill has a hidden probability of a right answer: 0.2 for one or two
  weak skills (how many, and which, chosen at random per learner) and 0.95
  for the rest;
- a problem is answered right with the product of its skills'
  probabilities, and otherwise with the typical wrong reply of its weakest
  skill (the one of lowest probability, the first in the drill's order on
  a tie);
- each problem practised on a skill raises that skill's probability p by
  0.15 * (1 - p);
- a skill is truly mastered at p >= 0.9.
A problem's skills are the drill's own (worked out here from the numbers
shown, by the drill's rules, and checked against the per-problem log), and
writing answers in lowest terms, which every answer exercises.

The typical wrong replies: like denominators, tops and bottoms added
(1/5 + 2/5 = 3/10); unlike denominators, the tops combined over the first
bottom number; borrowing, the smaller fraction part taken from the larger;
carrying, the carried whole dropped; a negative result, the wrong sign;
a whole-number operand, the whole numbers alone; a whole-number result,
written over the bottom number worked with (2/3 + 1/3 = 3/3); lowest terms,
the fraction part with its top and bottom doubled. Where that reply would be
the right value or cannot be written, the top of the answer is one more.

The drill's levels are followed from what it says (every level starts "not
started", and each change is told after a test's report) and compared with
the hidden truth, mastered or not, at the end of the T tests and after the
test in which the learner became truly mastered.
"""
import argparse
import json
import multiprocessing
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from program_env import program_environment  # noqa: E402

SKILLS = ["like denominators", "unlike denominators", "borrowing", "carrying",
          "negative result", "whole-number operand", "whole-number result",
          "writing answers in lowest terms"]
LOWEST_TERMS = SKILLS[-1]
WEAK, STRONG, GAIN, MASTERED = 0.2, 0.95, 0.15, 0.9
FIXED_TIME = 1797256800  # 2026-12-14T14:00:00Z
# After these tests, the drill's levels are compared with the truth too.
CHECKPOINTS = (5, 10, 20, 50)

PROBLEM = re.compile(r"(\d+)\.   (.+?)  ([+-])  (.+?) =   $")
CHANGE = re.compile(r"^(.+): (not started|practising|familiar|mastered) \u2192 "
                    r"(not started|practising|familiar|mastered)$", re.M)


def operand(text):
    """An operand as shown: "3", "5/9" or "1 1/5"."""
    parts = text.split(" ")
    whole = int(parts[0]) if len(parts) == 2 or "/" not in parts[0] else 0
    fraction = Fraction(parts[-1]) if "/" in parts[-1] else Fraction(0)
    return whole + fraction


def parts_of(value):
    """A value above zero as its whole part and fraction part."""
    whole = value.numerator // value.denominator
    return whole, value - whole


def skills_of(first, sign, second):
    """The drill's skills of a problem, by its rules (src/problems)."""
    skills = set()
    whole_operand = first.denominator == 1 or second.denominator == 1
    answer = first + second if sign == "+" else first - second
    (first_whole, first_part), (second_whole, second_part) = parts_of(first), parts_of(second)
    if not whole_operand:
        skills.add("like denominators" if first.denominator == second.denominator
                   else "unlike denominators")
    if sign == "-" and first_part < second_part and first_whole > second_whole:
        skills.add("borrowing")
    if sign == "+" and first_part + second_part >= 1:
        skills.add("carrying")
    if answer < 0:
        skills.add("negative result")
    if whole_operand:
        skills.add("whole-number operand")
    if answer.denominator == 1:
        skills.add("whole-number result")
    return skills


def mixed_text(value):
    """A value as the drill writes an answer: "-1 2/5", "3/4", "2"."""
    sign = "-" if value < 0 else ""
    whole, part = parts_of(abs(value))
    if part == 0:
        return f"{sign}{whole}"
    if whole == 0:
        return f"{sign}{part.numerator}/{part.denominator}"
    return f"{sign}{whole} {part.numerator}/{part.denominator}"


def typical_wrong(skill, first, sign, second):
    """The typical wrong reply of a skill on this problem."""
    s = 1 if sign == "+" else -1
    answer = first + s * second
    reply = None
    if skill == "like denominators" and first.denominator + s * second.denominator > 0:
        reply = mixed_text(Fraction(first.numerator + s * second.numerator,
                                    first.denominator + s * second.denominator))
    elif skill == "unlike denominators":
        reply = mixed_text(Fraction(first.numerator + s * second.numerator, first.denominator))
    elif skill == "borrowing":
        (first_whole, first_part), (second_whole, second_part) = parts_of(first), parts_of(second)
        reply = mixed_text(first_whole - second_whole + second_part - first_part)
    elif skill == "carrying":
        reply = mixed_text(answer - 1)
    elif skill == "negative result":
        reply = mixed_text(-answer)
    elif skill == "whole-number operand":
        reply = str(parts_of(first)[0] + s * parts_of(second)[0])
    elif skill == "whole-number result":
        bottom = max(first.denominator, second.denominator)
        if answer.denominator == 1 and bottom > 1:
            reply = f"{answer.numerator * bottom}/{bottom}"
    elif skill == LOWEST_TERMS:
        whole, part = parts_of(abs(answer))
        sign_text = "-" if answer < 0 else ""
        if part == 0:
            reply = f"{sign_text}{abs(answer.numerator) * 2}/2"
        else:
            fraction = f"{part.numerator * 2}/{part.denominator * 2}"
            reply = sign_text + (f"{whole} {fraction}" if whole else fraction)
    if reply is None or (skill != LOWEST_TERMS and skill != "whole-number result"
                         and reply_value(reply) == answer):
        reply = mixed_text(Fraction(answer.numerator + 1, answer.denominator))
    return reply


def reply_value(reply):
    negative = reply.startswith("-")
    value = operand(reply.lstrip("-"))
    return -value if negative else value


class Learner:
    def __init__(self, seed):
        chooser = random.Random(seed)
        weak = chooser.sample(SKILLS, chooser.choice([1, 2]))
        self.p = {skill: (WEAK if skill in weak else STRONG) for skill in SKILLS}
        self.weak = weak
        self.chance = random.Random(seed * 7919 + 1)

    def mastered(self):
        return all(p >= MASTERED for p in self.p.values())

    def answer(self, first, sign, second):
        skills = skills_of(first, sign, second) | {LOWEST_TERMS}
        right = 1.0
        for skill in skills:
            right *= self.p[skill]
        answer = first + second if sign == "+" else first - second
        if self.chance.random() < right:
            reply = mixed_text(answer)
        else:
            weakest = min(sorted(skills, key=SKILLS.index), key=lambda skill: self.p[skill])
            reply = typical_wrong(weakest, first, sign, second)
        for skill in skills:
            self.p[skill] += GAIN * (1 - self.p[skill])
        return reply, skills


class Dialogue:
    """The drill in pipes, read up to each prompt."""

    def __init__(self, args, environment, folder):
        self.child = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      env=environment, cwd=folder)
        self.pending = ""

    def until_prompt(self):
        """Everything up to the next prompt, and the prompt's kind."""
        while True:
            for kind, ending in (("name", "What is your name? "),
                                 ("again", "Do you want to go again? (y or n) ")):
                if self.pending.endswith(ending):
                    text, self.pending = self.pending, ""
                    return kind, text
            if self.pending.endswith(" =   ") and PROBLEM.search(self.pending.rsplit("\n", 1)[-1]):
                text, self.pending = self.pending, ""
                return "problem", text
            chunk = os.read(self.child.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError("the drill ended before a prompt:\n" + self.pending[-2000:])
            self.pending += chunk.decode()

    def say(self, line):
        self.child.stdin.write(line.encode() + b"\n")
        self.child.stdin.flush()

    def close(self):
        self.child.stdin.close()
        self.child.wait()


def play(job):
    """One learner in one drill: problems to true mastery, levels and truth."""
    seed, practice, tests, drill, environment = job
    learner = Learner(seed)
    levels = {skill: "not started" for skill in SKILLS}
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "problems.jsonl")
        args = [drill, "--seed", str(seed), "--log", log, "--records",
                os.path.join(folder, "records.txt")] + (["--practice"] if practice else [])
        dialogue = Dialogue(args, environment, folder)
        asked, to_mastery, at_mastery = 0, None, None
        shown_skills, weak_problems, checkpoints = [], 0, {}
        kind, _ = dialogue.until_prompt()
        assert kind == "name"
        dialogue.say("Ada")
        for test in range(1, tests + 1):
            kind, text = dialogue.until_prompt()
            while kind == "problem":
                _, first, sign, second = PROBLEM.search(text.rsplit("\n", 1)[-1]).groups()
                first, second = operand(first), operand(second)
                reply, skills = learner.answer(first, sign, second)
                shown_skills.append(skills - {LOWEST_TERMS})
                if to_mastery is None:
                    weak_problems += any(skill in learner.weak for skill in skills)
                asked += 1
                if to_mastery is None and learner.mastered():
                    to_mastery = asked
                dialogue.say(reply)
                kind, text = dialogue.until_prompt()
            assert kind == "again", text
            for skill, before, after in CHANGE.findall(text):
                assert levels[skill] == before, (skill, levels[skill], before)
                levels[skill] = after
            if to_mastery is not None and at_mastery is None:
                at_mastery = dict(levels)
            if test in CHECKPOINTS:
                truth = {skill: p >= MASTERED for skill, p in learner.p.items()}
                checkpoints[test] = sum((levels[s] == "mastered") == truth[s] for s in SKILLS)
            dialogue.say("y" if test < tests else "n")
        dialogue.close()
        logged = [set(json.loads(line)["skills"]) for line in open(log, encoding="utf-8")]
    return {"seed": seed, "practice": practice, "weak": learner.weak,
            "to_mastery": to_mastery, "asked": asked, "weak_share": weak_problems / (to_mastery or asked),
            "levels": levels, "at_mastery": at_mastery, "checkpoints": checkpoints,
            "truth": {skill: p >= MASTERED for skill, p in learner.p.items()},
            "skills_checked": logged == shown_skills}


def summary(results, tests):
    budget = tests * 10
    counts = [r["to_mastery"] if r["to_mastery"] is not None else budget + 1 for r in results]
    never = sum(r["to_mastery"] is None for r in results)
    return counts, never


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("drill")
    parser.add_argument("shim")
    parser.add_argument("--learners", type=int, default=200)
    parser.add_argument("--tests", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--json")
    options = parser.parse_args()
    home = tempfile.mkdtemp()
    environment = program_environment(home)
    environment["LD_PRELOAD"] = os.path.abspath(options.shim)
    environment["MIXDRILL_FIXED_TIME"] = str(FIXED_TIME)
    drill = os.path.abspath(options.drill)
    seeds = range(options.first_seed, options.first_seed + options.learners)
    jobs = [(seed, practice, options.tests, drill, environment)
            for seed in seeds for practice in (False, True)]
    with multiprocessing.Pool(options.jobs) as pool:
        results = pool.map(play, jobs, chunksize=1)
    os.rmdir(home)
    plain = [r for r in results if not r["practice"]]
    practice = [r for r in results if r["practice"]]
    budget = options.tests * 10
    print(f"{options.learners} simulated learners, {options.tests} tests of 10 problems each "
          f"(seeds {seeds.start}-{seeds.stop - 1})")
    for name, group in (("plain drill", plain), ("--practice", practice)):
        counts, never = summary(group, options.tests)
        share = statistics.mean(r["weak_share"] for r in group)
        print(f"{name:12s} median problems to mastery {statistics.median(counts):g}"
              f" (quartiles {statistics.quantiles(counts, n=4)[0]:g}"
              f"-{statistics.quantiles(counts, n=4)[2]:g}); not mastered within {budget}: {never};"
              f" problems with a weak skill until then {100 * share:.0f}%")
    plain_median = statistics.median(summary(plain, options.tests)[0])
    practice_median = statistics.median(summary(practice, options.tests)[0])
    print(f"ratio of medians (--practice / plain): {practice_median / plain_median:.2f}")
    agree = sum((r["levels"][s] == "mastered") == r["truth"][s] for r in practice for s in SKILLS)
    pairs = len(practice) * len(SKILLS)
    print(f"--practice levels agreeing with the truth (mastered or not) at the end: "
          f"{agree}/{pairs} = {100 * agree / pairs:.1f}%")
    for test in CHECKPOINTS:
        if test < options.tests:
            agree = sum(r["checkpoints"][test] for r in practice)
            print(f"  after {test} tests: {agree}/{pairs} = {100 * agree / pairs:.1f}%")
    reached = [r for r in practice if r["at_mastery"] is not None]
    agree_then = sum(r["at_mastery"][s] == "mastered" for r in reached for s in SKILLS)
    print(f"--practice levels saying mastered after the test of true mastery: "
          f"{agree_then}/{len(reached) * len(SKILLS)} = "
          f"{100 * agree_then / max(1, len(reached) * len(SKILLS)):.1f}%")
    mismatched = sum(not r["skills_checked"] for r in results)
    print(f"learners whose skills differ from the drill's log: {mismatched}")
    if options.json:
        with open(options.json, "w", encoding="utf-8") as out:
            json.dump(results, out)
    return 1 if mismatched else 0


if __name__ == "__main__":
    sys.exit(main())
