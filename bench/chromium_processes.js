// Chromium's processes as /proc shows them: the tree under the browser's
// pid, each with its type (--type=renderer, gpu-process, ...; "browser"
// without one), its own user and system ticks and those of its children
// already reaped.
'use strict';
const fs = require('fs');

const ticksPerSecond = 100;  // USER_HZ on Linux

function processTree(root) {
  const children = new Map();
  const info = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const type = (/--type=([a-z-]+)/.exec(cmdline) || [null, 'browser'])[1];
      info.set(Number(entry), {
        type,
        ownTicks: Number(fields[11]) + Number(fields[12]),
        reapedTicks: Number(fields[13]) + Number(fields[14]),
      });
    } catch (e) {
      // gone meanwhile
    }
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i) tree.push(...(children.get(tree[i]) || []));
  return new Map(tree.filter((pid) => info.has(pid)).map((pid) => [pid, info.get(pid)]));
}

module.exports = { ticksPerSecond, processTree };
