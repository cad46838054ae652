"""The reference game service as the game client meets it: started on a free loopback
port, asked over HTTP with urllib for the two document paths and an icon."""
import http.client
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request



def source_dir():
    """BRIMBLE_SOURCE_DIR, else the checkout this file sits in (found from its folder up)."""
    if "BRIMBLE_SOURCE_DIR" in os.environ:
        return os.environ["BRIMBLE_SOURCE_DIR"]
    folder = os.path.dirname(os.path.abspath(__file__))
    while not os.path.exists(os.path.join(folder, "tools", "game_service", "game_service.py")):
        parent = os.path.dirname(folder)
        if parent == folder:
            raise RuntimeError("no tools/game_service/game_service.py above " + __file__)
        folder = parent
    return folder


SOURCE_DIR = source_dir()
SERVICE = os.path.join(SOURCE_DIR, "tools", "game_service", "game_service.py")
KEY = "5f3c2a1e-9b4d-4e7a-8c21-0d6f1b2a3c4e"


class ReferenceService:
    def __init__(self, *arguments):
        self.folder = tempfile.TemporaryDirectory()
        self.config = os.path.join(self.folder.name, "config.json")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write('{"crossPromo": {"crossPromoDetails": [{"gameImpl": {"icon": "{service}/icons/a.png"}}]}}')
        self.icons = os.path.join(self.folder.name, "icons")
        os.mkdir(self.icons)
        with open(os.path.join(self.icons, "a.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\npicture")
        self.requests = os.path.join(self.folder.name, "requests.jsonl")
        self.process = subprocess.Popen(
            [sys.executable, SERVICE, "--config", self.config, "--icons", self.icons, "--key", KEY,
             "--requests", self.requests, "--stall-seconds", "5", *arguments],
            stdout=subprocess.PIPE, text=True)
        self.base = "http://127.0.0.1:%d" % int(self.process.stdout.readline())

    def get(self, path, headers=None, timeout=5):
        request = urllib.request.Request(self.base + path, headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def recorded(self):
        with open(self.requests, encoding="utf-8") as f:
            return [json.loads(line) for line in f]

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()
        self.folder.cleanup()


class GameServiceTest(unittest.TestCase):
    def start(self, *arguments):
        service = ReferenceService(*arguments)
        self.addCleanup(service.close)
        return service

    def test_serves_the_document_by_key_and_to_signed_in_players(self):
        service = self.start()
        status, body = service.get("/rest/game/impl/" + KEY)
        self.assertEqual(status, 200)
        document = json.loads(body)
        icon = document["crossPromo"]["crossPromoDetails"][0]["gameImpl"]["icon"]
        self.assertEqual(icon, service.base + "/icons/a.png")
        self.assertEqual(service.get("/rest/game/impl", {"Authorization": "token-1", "GIK": KEY})[0], 200)
        self.assertEqual(service.get("/rest/game/impl/wrong-key")[0], 404)
        self.assertEqual(service.get("/rest/game/impl", {"GIK": KEY})[0], 401)
        self.assertEqual(service.get("/rest/game/impl", {"Authorization": "token-1", "GIK": "other"})[0], 401)
        self.assertEqual(service.recorded()[1], {"path": "/rest/game/impl", "authorization": "token-1", "gik": KEY})

    def test_serves_icons_from_its_folder_only(self):
        service = self.start()
        self.assertEqual(service.get("/icons/a.png"), (200, b"\x89PNG\r\n\x1a\npicture"))
        self.assertEqual(service.get("/icons/..%2Fconfig.json")[0], 404)
        self.assertEqual(service.get("/icons/missing.png")[0], 404)

    def test_failure_modes(self):
        status, body = self.start("--mode", "error-page").get("/rest/game/impl/" + KEY)
        self.assertEqual(status, 500)
        self.assertIn(b"<html>", body)
        status, body = self.start("--mode", "bad-json").get("/rest/game/impl/" + KEY)
        self.assertEqual(status, 200)
        with self.assertRaises(ValueError):
            json.loads(body)
        status, body = self.start("--mode", "empty").get("/rest/game/impl/" + KEY)
        self.assertEqual((status, body), (200, b""))
        status, body = self.start("--mode", "status=503").get("/rest/game/impl/" + KEY)
        self.assertEqual(status, 503)
        with self.assertRaises(OSError):
            self.start("--mode", "stall").get("/rest/game/impl/" + KEY, timeout=0.5)

    def test_help_explains_every_option_and_mode(self):
        shown = subprocess.run([sys.executable, SERVICE, "--help"], capture_output=True, text=True, check=True).stdout
        options = ("--config FILE", "--icons DIR", "--key KEY", "--token TOKEN", "--mode MODE", "--port PORT",
                   "--stall-seconds S", "--slow-seconds S", "--requests FILE", "--verbose")
        lines = shown.splitlines()
        for option in options:
            line = next((l for l in lines if l.strip().startswith(option)), None)
            self.assertIsNotNone(line, option)
            self.assertGreater(len(line.strip()), len(option) + 4, "no explanation beside " + option)
        for mode in ("ok", "empty", "error-page", "bad-json", "stall", "slow", "die-midway", "garbage", "status=N"):
            self.assertTrue(any(l.strip().startswith(mode + " ") for l in lines), mode)

    def test_sample_configuration_serves_its_own_icons(self):
        sample = os.path.join(SOURCE_DIR, "tools", "game_service", "sample")
        process = subprocess.Popen(
            [sys.executable, SERVICE, "--config", os.path.join(sample, "config.json"), "--icons",
             os.path.join(sample, "icons"), "--key", KEY], stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (process.terminate(), process.wait(timeout=10), process.stdout.close()))
        base = "http://127.0.0.1:%d" % int(process.stdout.readline())
        with urllib.request.urlopen(base + "/rest/game/impl/" + KEY, timeout=5) as answer:
            document = json.loads(answer.read())
        games = document["crossPromo"]["crossPromoDetails"]
        self.assertGreater(len(games), 0)
        for game in games:
            icon = game["gameImpl"]["icon"]
            self.assertTrue(icon.startswith(base + "/icons/"), icon)
            with urllib.request.urlopen(icon, timeout=5) as answer:
                self.assertEqual(answer.read()[:8], b"\x89PNG\r\n\x1a\n")

    def test_slow_answer_is_whole_and_takes_its_time(self):
        service = self.start("--mode", "slow", "--slow-seconds", "1")
        started = time.monotonic()
        status, body = service.get("/rest/game/impl/" + KEY)
        self.assertEqual(status, 200)
        self.assertIn("crossPromo", json.loads(body))
        self.assertGreater(time.monotonic() - started, 0.5)

    def test_dying_service_sends_half_an_answer_and_is_gone(self):
        service = self.start("--mode", "die-midway")
        with self.assertRaises(http.client.IncompleteRead):
            service.get("/rest/game/impl/" + KEY)
        self.assertEqual(service.process.wait(timeout=5), -signal.SIGKILL)

    def test_garbage_is_ten_mebibytes_without_a_length(self):
        service = self.start("--mode", "garbage")
        with urllib.request.urlopen(service.base + "/rest/game/impl/" + KEY, timeout=10) as answer:
            self.assertIsNone(answer.headers.get("Content-Length"))
            self.assertEqual(len(answer.read()), 10 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main()
