/*
 * Answers questions about a message box's buttons: the answer Escape gives, an answer's display
 * name, and whether an answer belongs to a button set.
 */
#include "platform/dialogs.h"

namespace platform {

int safe_answer(int buttons) {
    switch (buttons) {
        case ButtonsOkCancel:
            return AnswerCancel;
        case ButtonsYesNo:
            return AnswerNo;
        // ButtonsOk and any unknown code are treated as a set holding only Ok.
        default:
            return AnswerOk;
    }
}

const char* answer_name(int answer) {
    switch (answer) {
        case AnswerOk:
            return "Ok";
        case AnswerCancel:
            return "Cancel";
        case AnswerYes:
            return "Yes";
        case AnswerNo:
            return "No";
        default:
            return "?";
    }
}

bool answer_fits(int buttons, int answer) {
    switch (buttons) {
        case ButtonsOkCancel:
            return answer == AnswerOk || answer == AnswerCancel;
        case ButtonsYesNo:
            return answer == AnswerYes || answer == AnswerNo;
        default:
            return answer == AnswerOk;
    }
}

}  // namespace platform
