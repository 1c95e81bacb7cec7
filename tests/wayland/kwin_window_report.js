// A KWin script of the tests: every tenth of a second it hands the test
// desktop's report service (kwin_desktop.py) the area KWin leaves for windows
// beside the panel on the output the window is on (else the active one) and
// the frame of every normal window, as KWin places it, with the app id and
// the class KWin knows it by; the service answers with the point of the
// output a test wants the window moved to, if any, as a person drags it
// there. Plasma 5 and 6 name the window list and the outputs differently.
function rect(r) {
    return `${Math.round(r.x)} ${Math.round(r.y)} ${Math.round(r.width)} ${Math.round(r.height)}`;
}

function report() {
    const windows = (workspace.windowList ? workspace.windowList() : workspace.clientList())
        // The panel is a layer-shell surface that KWin calls normal; like
        // every panel it stays off the task bar.
        .filter(w => w.normalWindow && !w.skipTaskbar);
    const lines = windows.length > 0
        ? [`screen ${rect(workspace.clientArea(KWin.ScreenArea, windows[0]))}`,
           `workarea ${rect(workspace.clientArea(KWin.MaximizeArea, windows[0]))}`]
        : [`screen ${rect(workspace.clientArea(KWin.ScreenArea, workspace.activeScreen, workspace.currentDesktop))}`,
           `workarea ${rect(workspace.clientArea(KWin.MaximizeArea, workspace.activeScreen, workspace.currentDesktop))}`];
    for (const w of windows) {
        lines.push(`window ${rect(w.frameGeometry)} ${w.caption}`);
        lines.push(`identity ${w.desktopFileName || "-"} ${w.resourceClass}`);
    }
    callDBus("org.vitayear.DesktopReport", "/", "org.vitayear.DesktopReport", "Write", lines.join("\n") + "\n",
             (x, y) => {
                 if (x < 0 || windows.length === 0)
                     return;
                 const inside = r => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                 if (workspace.screens) {  // Plasma 6: outputs
                     const output = workspace.screens.find(o => inside(o.geometry));
                     if (output)
                         workspace.sendClientToScreen(windows[0], output);
                 } else {
                     for (let i = 0; i < workspace.numScreens; i++)
                         if (inside(workspace.clientArea(KWin.ScreenArea, i, workspace.currentDesktop)))
                             workspace.sendClientToScreen(windows[0], i);
                 }
             });
}

const timer = new QTimer();
timer.interval = 100;
timer.timeout.connect(report);
timer.start();
