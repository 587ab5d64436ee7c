#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <vector>

// A parent widget that keeps the private messages posted to it.
class MessageRecorder final : public QWidget
{
public:
    std::vector<int> messages;

    // Delivers what was posted and returns it.
    const std::vector<int>& Delivered()
    {
        QCoreApplication::sendPostedEvents(this);
        return messages;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() >= QEvent::User) {
            messages.push_back(static_cast<int>(event->type()));
            return true;
        }
        return QWidget::event(event);
    }
};
