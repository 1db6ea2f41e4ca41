// A placeholder component for test scenes: it does nothing.
#pragma once
#include "engine/core/component.hpp"

class TestGameUI : public rr::Component {};
