#pragma once
#include <QWidget>
#include <vector>

#include "platform/form_state.h"

// The lines printed onto a window's surface, drawn from its top-left corner
// in front of the controls so that a warning is never hidden under them.
class PrintedLines : public QWidget {
   public:
    PrintedLines(QWidget* parent, const std::vector<platform::PrintedLine>& lines);

   protected:
    void paintEvent(QPaintEvent*) override;

   private:
    const std::vector<platform::PrintedLine>& lines_;
};
