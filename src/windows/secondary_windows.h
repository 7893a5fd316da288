#pragma once
// Every secondary window of the program, registered hidden and unloaded with
// its caption; each builds its content in its load step, on its first
// showing, and binds its buttons and close box by the navigation rule.
class Bindings;

void register_secondary_windows(Bindings& app);
