#!/usr/bin/env python3
"""Runs every benchmark program of a build and prints one table of the
measures in bench/measures.txt: measure, ratio, goal, pass or miss.

  table.py BUILD_BENCH_DIR [--reps N] [--before OTHER_BENCH_DIR]

Each program runs N times over (Google Benchmark repetitions) and the table
takes medians. With --before, the programs of another build run in the same
session, each right before its counterpart here, and the table shows both.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def find_programs(bench_dir):
    """bench_* executables anywhere under the build's bench folder, by name."""
    found = {}
    for root, _, files in os.walk(bench_dir):
        for name in files:
            path = os.path.join(root, name)
            if name.startswith("bench_") and os.access(path, os.X_OK) and os.path.isfile(path):
                found[name] = path
    return found


def read_measures():
    measures = []
    with open(os.path.join(HERE, "measures.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [x.strip() for x in line.split(" | ")]
            if len(fields) != 4:
                sys.exit(f"bench/measures.txt: expected 4 fields: {line}")
            measures.append(dict(zip(("measure", "program", "ratio", "goal"), fields)))
    return measures


def run_program(path, reps, label):
    """Medians of one program's benchmarks: {name: {"time_ns":..., counters...}}."""
    print(f"[bench] {label}{os.path.basename(path)} ({reps} repetitions)", file=sys.stderr, flush=True)
    started = time.monotonic()
    proc = subprocess.run(
        [path, "--benchmark_format=json", f"--benchmark_repetitions={reps}",
         "--benchmark_report_aggregates_only=true"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr[-4000:])
        print(f"[bench] {os.path.basename(path)} failed ({proc.returncode})", file=sys.stderr)
        return None
    results = {}
    for b in json.loads(proc.stdout).get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        entry = dict(b)
        entry["time_ns"] = b["real_time"] * UNIT_NS.get(b.get("time_unit", "ns"), 1.0)
        results[b.get("run_name", b["name"])] = entry
    print(f"[bench]   {time.monotonic() - started:.0f} s", file=sys.stderr, flush=True)
    return results


def plain_name(name):
    """A benchmark's name without the run settings Google Benchmark appends."""
    return re.sub(r"/(iterations:\d+|manual_time|real_time|repeats:\d+)", "", name)


def lookup(results, name):
    """A benchmark by name, whatever run settings its reported name carries."""
    if name in results:
        return results[name]
    for key, entry in results.items():
        if plain_name(key) == name:
            return entry
    return None


def side_value(results, side):
    name, _, counter = side.strip().partition(":")
    entry = lookup(results, name)
    if entry is None:
        return None
    if not counter:
        return entry["time_ns"]
    value = entry.get(counter)
    return float(value) if isinstance(value, (int, float)) else None


def evaluate(results, ratio):
    """The ratio's value from one program's results, or None."""
    if results is None:
        return None
    if " / " in ratio:
        a, b = ratio.split(" / ", 1)
        va, vb = side_value(results, a), side_value(results, b)
        if va is None or vb is None or vb == 0:
            return None
        return va / vb
    name, _, counter = ratio.partition(":")
    if counter:
        return side_value(results, ratio)
    entry = lookup(results, name)
    if entry is None:
        return None
    return entry["real_time"]  # a single time, in the benchmark's own unit


def verdict(value, goal):
    if goal == "-" or value is None:
        return "-" if value is not None else "no figure"
    op, limit = goal.split()
    limit = float(limit)
    ok = value <= limit if op == "<=" else value >= limit
    return "pass" if ok else "miss"


def fmt(value):
    if value is None:
        return "-"
    if abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench_dir")
    parser.add_argument("--reps", type=int, default=int(os.environ.get("BENCH_REPS", "3")))
    parser.add_argument("--before", help="the bench folder of another build, run side by side")
    parser.add_argument("--only", help="run only these programs (comma-separated names)")
    args = parser.parse_args()

    programs = find_programs(args.bench_dir)
    if not programs:
        sys.exit(f"no benchmark programs under {args.bench_dir}")
    before_programs = find_programs(args.before) if args.before else {}
    only = set(args.only.split(",")) if args.only else None

    after, before = {}, {}
    for name in sorted(programs):
        if only and name not in only:
            continue
        if name in before_programs:
            before[name] = run_program(before_programs[name], args.reps, "before: ")
        after[name] = run_program(programs[name], args.reps, "")

    rows = []
    for m in read_measures():
        if m["program"] not in after:
            continue
        value = evaluate(after[m["program"]], m["ratio"])
        row = [m["measure"]]
        if args.before:
            row.append(fmt(evaluate(before.get(m["program"]), m["ratio"])))
        row += [fmt(value), m["goal"], verdict(value, m["goal"])]
        rows.append(row)

    header = ["measure"] + (["before"] if args.before else []) + ["ratio", "goal", "result"]
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    judged = [r[-1] for r in rows if r[-1] in ("pass", "miss")]
    print(f"{judged.count('pass')} goals met, {judged.count('miss')} missed")


if __name__ == "__main__":
    main()
