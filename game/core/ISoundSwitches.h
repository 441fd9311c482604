#pragma once
// The player's two sound switches, as the audio manager reads them at each request. The player
// record provides them; the audio manager never needs to know the record.
class ISoundSwitches {
public:
    virtual ~ISoundSwitches() = default;
    virtual bool GetSfx() = 0;    // sound effects
    virtual bool GetMusic() = 0;  // the looping music
};
