// GameServer: the web game's own server (web/serve.py) on a free port of
// 127.0.0.1, serving a build folder and the desktop's automation scripts.
import { spawn } from 'node:child_process';
import { join } from 'node:path';

// Starts the server for `folder` (build/web); resolves with { url, stop() }.
export function startGameServer(root, folder) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [join(root, 'web/serve.py'), '--port', '0', '--mount', `/tests/e2e/=${join(root, 'tests/e2e')}`, folder],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const look = (chunk) => {
      said += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(said);
      if (m) resolve({ url: m[0], stop: () => child.kill() });
    };
    child.stdout.on('data', look);
    // Each request is logged there; only the first lines matter.
    child.stderr.on('data', (chunk) => { if (said.length < 4096) said += chunk; });
    child.on('exit', (code) => reject(new Error(`web/serve.py stopped (status ${code}) before it served:\n${said}`)));
  });
}
