#pragma once

#include "platform/Desktop.h"

// The wait cursor as an application-wide override, so that it shows over every window of the
// program however long the pause blocks the event loop.
class CQtCursor final : public ICursor
{
public:
    CursorShape SetCursor(CursorShape shape) override;

private:
    CursorShape m_shape = CursorShape::Arrow;
};
