#pragma once
// The scene layer's event control. It subscribes to no event; `_registed` only records that
// the game manager has set it up.
class GameEventCtrl {
  public:
    void Register() { _registed = true; }
    bool registed() const { return _registed; }

  private:
    bool _registed = false;
};
