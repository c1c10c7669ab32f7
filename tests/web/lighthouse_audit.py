"""Lighthouse's default mobile audit of the site, served with gzip and without isolation headers.

    lighthouse_audit.py LIGHTHOUSE SITE_FOLDER

Prints the four category scores, the load metrics and every audit that lost points; fails when a
score is under its floor.
"""
import json
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from devtools import WEBGL_FLAGS  # noqa: E402
from serve import serve  # noqa: E402

FLOORS = {"performance": 90, "accessibility": 90, "best-practices": 100, "seo": 90}
METRICS = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
           "bootup-time", "cumulative-layout-shift"]


def audit(lighthouse, url, report):
    subprocess.run([lighthouse, url, "--output=json", f"--output-path={report}", "--quiet",
                    "--only-categories=" + ",".join(FLOORS),
                    "--chrome-flags=" + " ".join(["--headless=new", "--no-sandbox", *WEBGL_FLAGS])],
                   check=True, env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, timeout=600)
    with open(report) as f:
        return json.load(f)


def main():
    lighthouse, site = sys.argv[1], sys.argv[2]
    server = serve(site, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory(prefix="kyrron-lighthouse-") as folder:
        result = audit(lighthouse, f"http://127.0.0.1:{server.server_address[1]}/", os.path.join(folder, "report.json"))
    server.shutdown()
    audits = result["audits"]
    observed = audits["metrics"]["details"]["items"][0]
    print(f"observed in the page: first contentful paint {observed.get('observedFirstContentfulPaint')} ms,"
          f" largest {observed.get('observedLargestContentfulPaint')} ms")
    for metric in METRICS:
        print(f"{audits[metric]['title']}: {audits[metric].get('displayValue') or audits[metric].get('errorMessage')}")
    for name, category in result["categories"].items():
        for ref in category["auditRefs"]:
            found = audits[ref["id"]]
            if ref["weight"] > 0 and found["score"] is not None and found["score"] < 1:
                print(f"  {name}: {found['title']} ({found['score']}) {found.get('displayValue', '')}")
    # A category Lighthouse could not score (a metric it could not measure) scores nothing.
    scores = {name: round((category["score"] or 0) * 100) for name, category in result["categories"].items()}
    print(f"lighthouse {result['lighthouseVersion']} (mobile): " + ", ".join(f"{n} {s}" for n, s in scores.items()))
    low = [name for name, floor in FLOORS.items() if scores[name] < floor]
    if low:
        print("lighthouse: under the floor: " + ", ".join(f"{n} {scores[n]} < {FLOORS[n]}" for n in low))
    return 1 if low else 0


if __name__ == "__main__":
    sys.exit(main())
