#!/usr/bin/env python3
"""How well `halcyra-indexer cluster` groups real headlines into the stories they belong to.

    bench/cluster_score.py [--indexer PATH] [--csv FILE] [--window HOURS]

Reads the labelled headlines (columns ID, TITLE, PUBLISHER, STORY, HOSTNAME, TIMESTAMP in milliseconds;
by default the shared development data beside the checkout), gives them to the cluster command as
English stories without summaries (source: HOSTNAME, else PUBLISHER) and scores the grouping with
B-cubed precision, recall and F1 over all headlines. A headline in no event counts as a group of its
own. Prints one line: the window, the number of events and the three figures.
"""

import argparse
import csv
import datetime
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_CSV = ROOT.parent / "shared" / "data" / "events" / "headline-stories.csv"
DEFAULT_INDEXER = ROOT / "build-asan" / "indexer" / "halcyra-indexer"


def stories(path):
    with open(path, newline="", encoding="utf-8") as file:
        for row in csv.DictReader(file):
            when = datetime.datetime.fromtimestamp(int(row["TIMESTAMP"]) / 1000, datetime.timezone.utc)
            yield row["STORY"], {
                "article_id": "h" + row["ID"],
                "title": row["TITLE"],
                "summary": "",
                "language": "en",
                "source_id": row["HOSTNAME"] or row["PUBLISHER"],
                "published_at": when.strftime("%Y-%m-%dT%H:%M:%S.") + f"{when.microsecond // 1000:03d}Z",
            }


def b_cubed(truth, found):
    """Mean precision and recall over items; truth and found map each item to its group."""
    def members(groups):
        out = {}
        for item, group in groups.items():
            out.setdefault(group, set()).add(item)
        return out

    true_groups, found_groups = members(truth), members(found)
    precision = recall = 0.0
    for item in truth:
        mine = found_groups[found[item]]
        right = true_groups[truth[item]]
        both = len(mine & right)
        precision += both / len(mine)
        recall += both / len(right)
    return precision / len(truth), recall / len(truth)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--indexer", default=str(DEFAULT_INDEXER))
    parser.add_argument("--csv", default=str(DEFAULT_CSV))
    parser.add_argument("--window", type=int, default=72)
    args = parser.parse_args()

    labelled = list(stories(args.csv))
    lines = "".join(json.dumps(story, ensure_ascii=False) + "\n" for _, story in labelled)
    result = subprocess.run([args.indexer, "cluster", "--window", str(args.window)], input=lines.encode(),
                            capture_output=True, check=True)
    found, events = {}, 0
    for line in result.stdout.decode().splitlines():
        record = json.loads(line)
        if "nodes" in record:
            events += 1
        elif record["event_id"] is not None:
            found[record["article_id"]] = record["event_id"]
    truth = {story["article_id"]: label for label, story in labelled}
    for item in truth:
        found.setdefault(item, "alone:" + item)
    precision, recall = b_cubed(truth, found)
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    print(f"window {args.window} h: {events} events, B-cubed precision {precision:.3f} recall {recall:.3f} "
          f"F1 {f1:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
