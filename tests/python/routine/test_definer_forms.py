"""CREATE DEFINER = account followed by a procedure, event, trigger or
function: the DEFINER clause reaches the routine, and the text renders back
as written (canonical spellings aside)."""

import pytest

import korvel
from helpers import load_document


@pytest.mark.parametrize("sql, rendered, variant", [
    ("CREATE DEFINER = CURRENT_USER PROCEDURE p() BEGIN END",
     "CREATE DEFINER = CURRENT_USER PROCEDURE p() BEGIN END", "CreateProcedure"),
    ("CREATE DEFINER = u EVENT e ON SCHEDULE EVERY 1 DAY DO DELETE FROM t",
     "CREATE DEFINER = u EVENT e ON SCHEDULE EVERY 1 DAY DO DELETE FROM t", "CreateEvent"),
    ("CREATE DEFINER = u TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN UPDATE u SET a = 1; END",
     "CREATE DEFINER = u TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN UPDATE u SET a = 1; END",
     "CreateStoredTrigger"),
    ("CREATE DEFINER = u FUNCTION f() RETURNS INT RETURN 1",
     "CREATE DEFINER = u FUNCTION f() RETURNS INTEGER RETURN 1", "CreateFunction"),
])
def test_definer_led_routines(sql, rendered, variant):
    (statement,) = load_document(korvel.parse(sql, "lenient"))["statements"]
    assert list(statement) == [variant]
    assert korvel.render_sql(sql, "lenient") == rendered
