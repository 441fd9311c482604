#pragma once
// The way back from a level to the home screen: the daily challenge ends, the home preview shows
// `previewLevel`, the in-game screen closes and the home screen opens.
void LeaveToHome(int previewLevel);
