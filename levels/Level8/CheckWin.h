#pragma once
// What the sheep answers when the level's trigger fires. The operation keeps its name; the
// interface takes the I so that it is not read as a constructor.

class ICheckWin {
public:
    virtual ~ICheckWin() = default;
    virtual void CheckWin() = 0;
};
