// The withdrawal rules both withdrawal panels show in a message box.
#pragma once

/// The rules text: title "提现说明", confirm button only.
void ShowTiXianRules();
