#!/usr/bin/python3
"""Keeps the shape of src/: the core's folders stand on each other in one direction.

A file of src/core/<folder>/ includes only headers of its own folder and of the folders below
it in LAYERS; the core never includes a header of src/ui/; include paths are written from src/
("core/store/Table.h"), never relative. Pages of src/ui/ reach the window through its PageHost
interface, never through its header. Exits 1 and names every offending line.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Bottom to top.
LAYERS = ['base', 'settings', 'store', 'ticket', 'document', 'catalogue', 'cloud', 'schema', 'office', 'session']
# The main window's header, and the files of the window itself (its main page, the program's
# signal handling) that may include it.
WINDOW = 'ui/app/MainWindow.h'
WINDOW_FILES = {'ui/app/MainWindow.cpp', 'ui/app/MainWindowPages.cpp', 'ui/app/MainPage.cpp', 'ui/app/TerminationSignals.cpp', 'ui/app/TerminationSignals.h'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    problems = []
    src = os.path.join(ROOT, 'src')
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src)
            parts = rel.split(os.sep)
            text = open(path, encoding='utf-8').read()
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = m.group(1)
                where = 'src/%s:%d: "%s"' % (rel, number, header)
                target = header.split('/')
                if not os.path.exists(os.path.join(src, header)):
                    problems.append(where + ' is not written from src/')
                    continue
                if parts[0] == 'ui' and header == WINDOW and rel not in WINDOW_FILES:
                    problems.append(where + ': a page reaches the window through ui/app/PageHost.h')
                    continue
                if parts[0] == 'core':
                    if target[0] != 'core':
                        problems.append(where + ': the core includes no ui header')
                        continue
                    own, other = parts[1], target[1]
                    if own not in LAYERS or other not in LAYERS:
                        problems.append(where + ': folder not in the list of layers')
                        continue
                    if LAYERS.index(other) > LAYERS.index(own):
                        problems.append(where + ': %s/ may not include %s/, which stands above it' % (own, other))
    for p in problems:
        print(p)
    if problems:
        print('%d include problem(s)' % len(problems))
        return 1
    print('includes point one way')
    return 0


if __name__ == '__main__':
    sys.exit(main())
