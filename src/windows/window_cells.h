#pragma once
// Store cells of the chart views and result windows.

struct WindowCells {};
