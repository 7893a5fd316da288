#pragma once
// The main window `Form1`: its controls, its start-up and its commands.
#include "app/app_context.h"

class App;

// Builds the Form1 model and binds its handlers.
void register_form1(App& app);

void Form_Load(AppContext& c);
void Command12_Click(AppContext& c);
void Form_Unload(AppContext& c);
