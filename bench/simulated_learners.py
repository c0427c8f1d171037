#!/usr/bin/env python3
"""Simulated learners play the built drill through its dialogue, the plain
drill and --practice, against a tutor that knows each learner's hidden
skills, and count the problems each needs until every skill is truly
mastered.

Usage: simulated_learners.py DRILL PROGRESS SHIM [--learners N] [--tests T]
                             [--jobs J] [--model NAME]... [--first-seed S]
                             [--json FILE]

DRILL is the built mixdrill, PROGRESS the built mixdrill-progress; SHIM a
shared library that fixes time() at MIXDRILL_FIXED_TIME (bench/practice-run
builds all three). Each learner plays both drills in pipes, as a person at a
keyboard would: it reads each problem as shown, answers it, and says "y" to
go again, for T tests of ten problems; a learner who forgets plays one test
a day instead, the drill started afresh each day with its clock a day on,
for T days. Learners 1 to N are the same learners in every drill and for
the tutor.

Three learner models (fixed, so that no figure can be tuned to the drill).
Each skill has a hidden probability of a right answer, and a skill is truly
mastered at p >= 0.9. One or two skills are weak (how many, and which,
chosen at random per learner), the rest strong. A problem is answered right
with the product of its skills' probabilities, and otherwise with the
typical wrong reply of its weakest skill (the one of lowest probability, the
first in the drill's order on a tie); then the learner learns from it.
- gradual: a weak skill starts at 0.2, a strong one at 0.95; each problem
  on a skill raises its p by 0.15 * (1 - p).
- at once: a weak skill is unlearnt (p = 0.15), a strong one learnt
  (p = 0.9); each problem on an unlearnt skill learns it with probability
  0.15 (the n-th problem on a skill decides alike whatever the policy).
- forgetting: learns as the gradual learner, one test a day; between days
  each skill's p falls back toward its starting value p0:
  p <- p0 + (p - p0) * 2^(-days / S), where S is 1 day at first and doubles
  after each night that follows a day on which the skill was practised (the
  night after the first such day still falls back with S = 1). Its problems
  are counted until every skill is truly mastered at the start of a day.
A problem's skills are the drill's own (worked out here from the numbers
shown, by the drill's rules, and checked against the per-problem log), and
writing answers in lowest terms, which every answer exercises.

The tutor (the limit) knows the hidden probabilities and asks each problem
for the weakest skill: a problem drawn at random from those with that skill
among the drill's own worksheets of the same settings, so that it gets no
easier problems than the drill. For the forgetting learner it asks a day's
ten problems so, one day after another.

The typical wrong replies: like denominators, tops and bottoms added
(1/5 + 2/5 = 3/10); unlike denominators, the tops combined over the first
bottom number; borrowing, the smaller fraction part taken from the larger;
carrying, the carried whole dropped; a negative result, the wrong sign;
a whole-number operand, the whole numbers alone; a whole-number result,
written over the bottom number worked with (2/3 + 1/3 = 3/3); lowest terms,
the fraction part with its top and bottom doubled. Where that reply would be
the right value or cannot be written, the top of the answer is one more.

The drill's levels are read after each test from the per-problem log the
run writes, by mixdrill-progress --json (the same levels as the drill's).
Practice works on a skill until its level reaches mastered, then only keeps
it fresh: a learner x skill pair counts as stopped too soon when, at the
start of a test (of a day), its level is mastered while its hidden p is
below 0.9. The levels are also compared with the hidden truth, mastered or
not, after some tests, at the end, and after the test in which the learner
became truly mastered.
"""
import argparse
import datetime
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
MASTERED = 0.9
WEAK, STRONG, GAIN = 0.2, 0.95, 0.15
UNLEARNT, LEARNT, LEARN_CHANCE = 0.15, 0.9, 0.15
PROBLEMS_PER_TEST = 10
FIXED_TIME = 1797256800  # 2026-12-14T14:00:00Z
DAY = 86400
# Levels at which practice keeps a skill fresh rather than practising it.
PRACTICE_DONE = {"mastered", "kept"}
# After these tests (days), the drill's levels are compared with the truth too.
CHECKPOINTS = (5, 10, 20, 50)
# The tutor's problems: this many worksheets of 100 problems, seeds 1 on.
POOL_WORKSHEETS = 20

PROBLEM = re.compile(r"(\d+)\.   (.+?)  ([+-])  (.+?) =   $")
WORKSHEET_PROBLEM = re.compile(r"^ *\d+\.   (.+?)  ([+-])  (.+?) =   _+$", re.M)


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


def problem_skills(first, sign, second):
    """A problem's skills, with writing answers in lowest terms."""
    return skills_of(first, sign, second) | {LOWEST_TERMS}


def weak_skills(seed):
    chooser = random.Random(seed)
    return chooser.sample(SKILLS, chooser.choice([1, 2]))


class GradualLearner:
    """The model of gradual learning; the others change what it starts
    from, how it learns and what happens between days."""

    def __init__(self, seed):
        self.weak = weak_skills(seed)
        self.p = {skill: self.start(skill in self.weak) for skill in SKILLS}
        self.chance = random.Random(seed * 7919 + 1)

    @staticmethod
    def start(weak):
        return WEAK if weak else STRONG

    def mastered(self):
        return all(p >= MASTERED for p in self.p.values())

    def below_mastery(self):
        return {skill for skill, p in self.p.items() if p < MASTERED}

    def weakest(self, skills):
        return min(sorted(skills, key=SKILLS.index), key=lambda skill: self.p[skill])

    def answer(self, first, sign, second):
        """The reply to a problem, then learning from it."""
        skills = problem_skills(first, sign, second)
        right = 1.0
        for skill in skills:
            right *= self.p[skill]
        answer = first + second if sign == "+" else first - second
        if self.chance.random() < right:
            reply = mixed_text(answer)
        else:
            reply = typical_wrong(self.weakest(skills), first, sign, second)
        self.practise(skills)
        return reply, skills

    def practise(self, skills):
        for skill in skills:
            self.p[skill] += GAIN * (1 - self.p[skill])

    def end_day(self):
        pass


class AtOnceLearner(GradualLearner):
    def __init__(self, seed):
        super().__init__(seed)
        self.learning = {skill: random.Random(f"{seed} learns {skill}") for skill in SKILLS}

    @staticmethod
    def start(weak):
        return UNLEARNT if weak else LEARNT

    def practise(self, skills):
        for skill in skills:
            if self.p[skill] < LEARNT and self.learning[skill].random() < LEARN_CHANCE:
                self.p[skill] = LEARNT


class ForgettingLearner(GradualLearner):
    def __init__(self, seed):
        super().__init__(seed)
        self.p0 = dict(self.p)
        self.stability = {skill: 1.0 for skill in SKILLS}
        self.practised_today = set()

    def practise(self, skills):
        super().practise(skills)
        self.practised_today |= skills

    def end_day(self):
        """A night: each skill falls back toward its start by its stability."""
        for skill in SKILLS:
            self.p[skill] = self.p0[skill] + (self.p[skill] - self.p0[skill]) * \
                2 ** (-1 / self.stability[skill])
            if skill in self.practised_today:
                self.stability[skill] *= 2
        self.practised_today = set()


# Each model: its learner, and whether it plays one test a day.
MODELS = {"gradual": (GradualLearner, False),
          "at once": (AtOnceLearner, False),
          "forgetting": (ForgettingLearner, True)}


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
        if self.child.wait() != 0:
            raise RuntimeError(f"the drill exited with status {self.child.returncode}")


class Run:
    """One learner's run in one drill, and what is counted along it."""

    def __init__(self, learner, daily, folder, environment, progress):
        self.learner, self.daily = learner, daily
        self.environment, self.progress = environment, progress
        self.log = os.path.join(folder, "problems.jsonl")
        self.levels = {skill: "not started" for skill in SKILLS}
        self.asked, self.to_mastery, self.at_mastery = 0, None, None
        self.lacking_problems, self.shown_skills = 0, []
        self.stopped, self.checkpoints = set(), {}
        self.said_done, self.left_alone, self.test_skills = set(), set(), set()

    def start_test(self):
        """Skills whose level practice is done with though the learner lacks them."""
        self.said_done = {skill for skill in self.learner.below_mastery()
                          if self.levels[skill] in PRACTICE_DONE}
        self.stopped |= self.said_done
        self.test_skills = set()

    def end_of_problems(self):
        """Of those, the skills the test then asked no problem on."""
        self.left_alone |= self.said_done - self.test_skills

    def answer(self, text):
        _, first, sign, second = PROBLEM.search(text.rsplit("\n", 1)[-1]).groups()
        lacking = self.learner.below_mastery()
        reply, skills = self.learner.answer(operand(first), sign, operand(second))
        self.shown_skills.append(skills - {LOWEST_TERMS})
        self.test_skills |= skills
        self.asked += 1
        if self.to_mastery is None:
            self.lacking_problems += bool(skills & lacking)
        return reply

    def reached_mastery(self):
        """Counted after each problem, or at the start of each day."""
        if self.to_mastery is None and self.learner.mastered():
            self.to_mastery = self.asked
            if self.daily:
                self.at_mastery = dict(self.levels)

    def end_test(self, test):
        self.levels = logged_levels(self.progress, self.log, self.environment)
        if self.to_mastery is not None and self.at_mastery is None:
            self.at_mastery = dict(self.levels)
        if test in CHECKPOINTS:
            self.checkpoints[test] = self.agreeing()

    def agreeing(self):
        """Skills whose level says mastered just when the hidden skill is."""
        return sum((self.levels[skill] in PRACTICE_DONE) == (p >= MASTERED)
                   for skill, p in self.learner.p.items())

    def result(self, seed, model, practice):
        with open(self.log, encoding="utf-8") as lines:
            logged = list(lines)
        skills = [set(json.loads(line)["skills"]) for line in logged]
        return {"seed": seed, "model": model, "practice": practice,
                "weak": self.learner.weak, "to_mastery": self.to_mastery, "asked": self.asked,
                "lacking_share": self.lacking_problems / max(1, self.to_mastery or self.asked),
                "levels": self.levels, "at_mastery": self.at_mastery,
                "checkpoints": self.checkpoints, "agreeing": self.agreeing(),
                "stopped": sorted(self.stopped, key=SKILLS.index),
                "left_alone": sorted(self.left_alone, key=SKILLS.index),
                "unmastered": sorted(self.learner.below_mastery(), key=SKILLS.index),
                "skills_checked": skills == self.shown_skills, "logged": logged}


def logged_levels(progress, log, environment):
    """The learner's levels by mixdrill-progress --json over the run's log."""
    out = subprocess.run([progress, "--json", log], env=environment, check=True,
                         capture_output=True).stdout
    (learner,) = json.loads(out)["learners"]
    levels = {entry["skill"]: entry["level"] for entry in learner["levels"]}
    if set(levels) != set(SKILLS):
        raise RuntimeError(f"levels of other skills than the drill's: {sorted(levels)}")
    return levels


def drill_args(drill, seed, practice, folder):
    return [drill, "--seed", str(seed), "--log", os.path.join(folder, "problems.jsonl"),
            "--records", os.path.join(folder, "records.txt")] + (["--practice"] if practice else [])


def play_test(dialogue, run):
    """One test's problems, up to the prompt to go again."""
    run.start_test()
    kind, text = dialogue.until_prompt()
    while kind == "problem":
        dialogue.say(run.answer(text))
        if not run.daily:
            run.reached_mastery()
        kind, text = dialogue.until_prompt()
    assert kind == "again", text
    run.end_of_problems()


def play_tests(run, args, tests):
    """T tests in one run of the drill."""
    dialogue = Dialogue(args, run.environment, os.path.dirname(run.log))
    kind, _ = dialogue.until_prompt()
    assert kind == "name"
    dialogue.say("Ada")
    for test in range(1, tests + 1):
        play_test(dialogue, run)
        run.end_test(test)
        dialogue.say("y" if test < tests else "n")
    dialogue.close()


def play_days(run, drill, seed, practice, days):
    """One test a day, the drill started each day with its clock a day on."""
    folder = os.path.dirname(run.log)
    for day in range(days):
        run.reached_mastery()
        environment = dict(run.environment, MIXDRILL_FIXED_TIME=str(FIXED_TIME + day * DAY))
        dialogue = Dialogue(drill_args(drill, seed * 1000 + day, practice, folder),
                            environment, folder)
        kind, _ = dialogue.until_prompt()
        assert kind == "name"
        dialogue.say("Ada")
        play_test(dialogue, run)
        dialogue.say("n")
        dialogue.close()
        run.end_test(day + 1)
        run.learner.end_day()
    run.reached_mastery()


def days_apart(logged, days):
    """Whether test d (from 0) of the log started d days after the first."""
    first = datetime.datetime.fromtimestamp(FIXED_TIME, datetime.timezone.utc)
    starts = [json.loads(line)["test_start"] for line in logged]
    expected = [(first + datetime.timedelta(days=day)).isoformat()
                for day in range(days) for _ in range(PROBLEMS_PER_TEST)]
    return starts == expected


def play(job):
    """One learner in one drill: problems to true mastery, levels and truth."""
    model, seed, practice, tests, drill, progress, environment = job
    learner_model, daily = MODELS[model]
    with tempfile.TemporaryDirectory() as folder:
        run = Run(learner_model(seed), daily, folder, environment, progress)
        if daily:
            play_days(run, drill, seed, practice, tests)
        else:
            play_tests(run, drill_args(drill, seed, practice, folder), tests)
        result = run.result(seed, model, practice)
    result["days_checked"] = not daily or days_apart(result["logged"], tests)
    del result["logged"]
    return result


def worksheet_problems(drill, environment, worksheets):
    """The problems of the drill's own worksheets, seeds 1 on, with their skills."""
    pool = []
    for seed in range(1, worksheets + 1):
        sheet = subprocess.run([drill, "--worksheet", "100", "--seed", str(seed)],
                               env=environment, check=True, capture_output=True).stdout.decode()
        for first, sign, second in WORKSHEET_PROBLEM.findall(sheet.split("\f")[0]):
            first, second = operand(first), operand(second)
            pool.append((first, sign, second, problem_skills(first, sign, second)))
    if len(pool) != 100 * worksheets:
        raise RuntimeError(f"{len(pool)} problems read from {worksheets} worksheets of 100")
    return pool


def tutor(model, seed, tests, pool):
    """Problems to true mastery when each asks for the hidden weakest skill."""
    learner_model, daily = MODELS[model]
    learner = learner_model(seed)
    with_skill = {skill: [problem for problem in pool if skill in problem[3]] for skill in SKILLS}
    drawing = random.Random(seed * 104729 + 3)
    asked = 0
    for _ in range(tests):
        for _ in range(PROBLEMS_PER_TEST):
            if not daily and learner.mastered():
                return asked
            first, sign, second, _ = drawing.choice(with_skill[learner.weakest(SKILLS)])
            learner.answer(first, sign, second)
            asked += 1
        learner.end_day()
        if learner.mastered():
            return asked
    return None


def to_mastery(results, budget):
    """Problems to mastery, a learner never mastered counted as budget + 1."""
    return [budget + 1 if count is None else count for count in results]


def median_text(counts):
    quartiles = statistics.quantiles(counts, n=4)
    return f"{statistics.median(counts):g} (quartiles {quartiles[0]:g}-{quartiles[2]:g})"


def percent(part, whole):
    return f"{part}/{whole} = {100 * part / max(1, whole):.1f}%"


def report_model(model, plain, practice, limits, tests):
    """The figures of one learner model."""
    budget = tests * PROBLEMS_PER_TEST
    print(f"{model}{' (one test a day)' if MODELS[model][1] else ''}:")
    medians = {}
    for name, counts, group in (("plain drill", [r["to_mastery"] for r in plain], plain),
                                ("--practice", [r["to_mastery"] for r in practice], practice),
                                ("limit", limits, None)):
        counted = to_mastery(counts, budget)
        medians[name] = statistics.median(counted)
        line = (f"  {name:12s} median problems to mastery {median_text(counted)};"
                f" not mastered within {budget}: {counts.count(None)}")
        if group:
            share = statistics.mean(r["lacking_share"] for r in group)
            line += f"; problems on a skill not yet mastered until then {100 * share:.0f}%"
        print(line)
    print(f"  ratio of medians: --practice / limit {medians['--practice'] / medians['limit']:.2f},"
          f" --practice / plain {medians['--practice'] / medians['plain drill']:.2f}")
    pairs = len(practice) * len(SKILLS)
    stopped = sum(len(r["stopped"]) for r in practice)
    lacking = sum(len(r["weak"]) for r in practice)
    print(f"  --practice learner x skill pairs stopped while below mastery: "
          f"{percent(stopped, pairs)} (of the weak ones: {percent(stopped, lacking)})")
    alone = sum(len(r["left_alone"]) for r in practice)
    print(f"  --practice learner x skill pairs stopped while below mastery and then given"
          f" no problem in the test: {percent(alone, pairs)}"
          f" (of the weak ones: {percent(alone, lacking)})")
    left = [r for r in practice if r["unmastered"]]
    skills = sorted({skill for r in left for skill in r["unmastered"]}, key=SKILLS.index)
    print(f"  --practice learners left with a skill not mastered after {tests} tests: {len(left)}"
          + (f" ({', '.join(skills)})" if skills else ""))
    report_levels(practice, tests)


def report_levels(practice, tests):
    """How often practice's levels agree with the hidden truth."""
    pairs = len(practice) * len(SKILLS)
    figures = [f"after {test}: {percent(sum(r['checkpoints'][test] for r in practice), pairs)}"
               for test in CHECKPOINTS if test < tests]
    figures.append(f"at the end: {percent(sum(r['agreeing'] for r in practice), pairs)}")
    print("  --practice levels agreeing with the truth (mastered or not) " + "; ".join(figures))
    reached = [r for r in practice if r["at_mastery"] is not None]
    then = sum(r["at_mastery"][skill] in PRACTICE_DONE for r in reached for skill in SKILLS)
    print(f"  --practice levels saying mastered after the test of true mastery: "
          f"{percent(then, len(reached) * len(SKILLS))}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("drill")
    parser.add_argument("progress")
    parser.add_argument("shim")
    parser.add_argument("--learners", type=int, default=200)
    parser.add_argument("--tests", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--model", action="append", choices=list(MODELS))
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--json")
    options = parser.parse_args()
    models = options.model or list(MODELS)
    home = tempfile.mkdtemp()
    environment = program_environment(home)
    environment["LD_PRELOAD"] = os.path.abspath(options.shim)
    environment["MIXDRILL_FIXED_TIME"] = str(FIXED_TIME)
    drill, progress = os.path.abspath(options.drill), os.path.abspath(options.progress)
    seeds = range(options.first_seed, options.first_seed + options.learners)
    jobs = [(model, seed, practice, options.tests, drill, progress, environment)
            for model in models for seed in seeds for practice in (False, True)]
    with multiprocessing.Pool(options.jobs) as pool:
        results = pool.map(play, jobs, chunksize=1)
    problems = worksheet_problems(drill, environment, POOL_WORKSHEETS)
    os.rmdir(home)
    print(f"{options.learners} simulated learners (seeds {seeds.start}-{seeds.stop - 1}),"
          f" {options.tests} tests of {PROBLEMS_PER_TEST} problems each")
    limits = {}
    for model in models:
        group = [r for r in results if r["model"] == model]
        limits[model] = [tutor(model, seed, options.tests, problems) for seed in seeds]
        report_model(model, [r for r in group if not r["practice"]],
                     [r for r in group if r["practice"]], limits[model], options.tests)
    mismatched = sum(not r["skills_checked"] for r in results)
    print(f"learners whose skills differ from the drill's log: {mismatched}")
    not_daily = sum(not r["days_checked"] for r in results)
    print(f"runs whose tests were not a day apart in the drill's log: {not_daily}")
    if options.json:
        with open(options.json, "w", encoding="utf-8") as out:
            json.dump({"runs": results, "limits": limits}, out)
    return 1 if mismatched or not_daily else 0


if __name__ == "__main__":
    sys.exit(main())
