#pragma once

class CGridlarkDlg;

// For screenshots and demonstrations: TAVRIN_DEMO_BOARD names a board file to open and
// TAVRIN_DEMO_RACK the rack letters to solve with. Does nothing when neither is set.
void RunDemoStart(CGridlarkDlg& dialog);
