#pragma once

#include <string>

class HostBridge;

// The iOS analytics helper (UmengHelper). Each call is fire-and-forget; a failed one
// resumes the engine's frame loop. The callers decide on which iOS platforms they send.
void recIosPay(HostBridge& bridge, double cash, double source, double coin);
void recIosBuy(HostBridge& bridge, const std::string& item, double amount, double price);
// The level goes as its decimal text.
void recIosStartLevel(HostBridge& bridge, int level);
void recIosFinishLevel(HostBridge& bridge, int level);
void recIosFailLevel(HostBridge& bridge, int level);
