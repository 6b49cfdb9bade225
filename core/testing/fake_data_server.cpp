#include "core/testing/fake_data_server.h"
