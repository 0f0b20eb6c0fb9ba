import pytest

import korvel


@pytest.fixture(scope="session")
def native():
    return korvel._native
