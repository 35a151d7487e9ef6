#pragma once

// Battle mode, kept as an int where a battle is started.
enum GAMETPYE {
    GAMETPYE_CG = 0,  // stage mode
    GAMETPYE_WJ = 1,  // endless mode
    GAMETPYE_LBC = 2, // training ground
};
