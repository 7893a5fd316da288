#pragma once
// The secondary windows as models: each is registered hidden and unloaded
// with its caption; its load step builds its controls on its first showing.
// Their content beyond a heading and their own buttons is built by their own
// windows; here each gets what the navigation rule needs: a way back (or on,
// for the exit notice and the dedication window) and its close box.
class App;

void register_secondary_windows(App& app);
