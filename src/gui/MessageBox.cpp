// SPDX-License-Identifier: MIT
#include "gui/MessageBox.h"

namespace pindora {

MessageBox::Answer& MessageBox::Answerer() {
    static Answer answer;
    return answer;
}

void MessageBox::SetAnswer(Answer answer) { Answerer() = std::move(answer); }

void MessageBox::Show(const Box& box) {
    if (const Answer answer = Answerer()) {
        answer(box);
        return;
    }
    QMessageBox shown(box.icon, box.caption, box.text, QMessageBox::Ok);
    shown.setWindowModality(Qt::ApplicationModal);
    // The text may name files and folders: show it as it is, never as markup.
    shown.setTextFormat(Qt::PlainText);
    shown.exec();
}

}  // namespace pindora
