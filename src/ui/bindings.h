#pragma once
// How a window's controls get their handlers. The windows register their
// handlers through this interface; the App below them implements it and runs
// every handler through its dispatcher.
#include <functional>
#include <string>

#include "ui/app_context.h"
#include "ui/forms.h"

enum class EventKind { Click, DoubleClick, CloseBox };

using Handler = std::function<void(AppContext&)>;

class Bindings {
   public:
    virtual ~Bindings() = default;
    // `control` "" with EventKind::CloseBox is the window's close box.
    virtual void bind(const std::string& form, const std::string& control, EventKind kind, Handler h) = 0;
    virtual Forms& forms() = 0;
};
