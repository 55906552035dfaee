// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace pindora {

// The program's message boxes: one OK button, modal for the whole program.
// Tests answer them through SetAnswer instead of clicking a real box.
class MessageBox {
public:
    struct Box {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
    };
    using Answer = std::function<void(const Box&)>;

    // Shows the box and returns once it has been closed.
    static void Show(const Box& box);

    // From now on each box is handed to `answer` and not shown; an empty
    // function shows them again.
    static void SetAnswer(Answer answer);

private:
    static Answer& Answerer();
};

}  // namespace pindora
