// The dev and test components, for templates and QA or demo scenes (no shipped scene places them).
#pragma once

void registerDevTypes();
