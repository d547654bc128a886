// Chromium: Debian's chromium (or the one GLIDEPUCK_CHROMIUM names), started
// headless by puppeteer-core with a profile folder of the caller's, so a test
// can start it again on the same saves or kill it outright.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

// The chromium program: GLIDEPUCK_CHROMIUM, else `chromium` on PATH; throws naming both when neither is there.
export function findChromium() {
  const named = process.env.GLIDEPUCK_CHROMIUM;
  const candidates = named ? [named] : (process.env.PATH || '').split(delimiter).filter(Boolean).map((d) => join(d, 'chromium'));
  for (const path of candidates) {
    try {
      accessSync(path, constants.X_OK);
      return path;
    } catch {
      // not this one
    }
  }
  throw new Error(named ? `GLIDEPUCK_CHROMIUM names "${named}", which is no program`
                        : 'no chromium on PATH (scripts/setup --web installs Debian\'s; GLIDEPUCK_CHROMIUM may name another)');
}

// The flags of every run: no network of its own, no first-run pages, nothing in the background.
export function chromiumFlags(profile) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Frames keep coming in a page the test is not looking at.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    // Sound may start without a gesture, so the audio path runs as a player's does.
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to start as root with its sandbox on; a user's run keeps it.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}

// Starts Chromium on the profile folder `profile`; resolves with puppeteer's Browser.
export function launchChromium(profile) {
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    ignoreDefaultArgs: true,
    args: [...chromiumFlags(profile), 'about:blank'],
    defaultViewport: null,
    protocolTimeout: 60_000,
  });
}
