#pragma once
// The recorded commentary: a random line for a four, a six or a dismissal, played through the
// sound manager's effect sources, with its own on/off switch kept in the preferences store.
class Commentry {
public:
    enum _COMMENTRY_ID { SOUND_SIX = 0, SOUND_FOUR = 1, SOUND_OUT = 2 };

    static Commentry& GetInstance();

    void PlayCommentry(_COMMENTRY_ID type);
    void SetEnableCommentry(bool state);
    bool CommentryEnable() const { return isCommentryEnable; }

private:
    friend class Registry;
    Commentry();
    bool isCommentryEnable = true;
};
