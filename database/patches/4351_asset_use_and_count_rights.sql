-- Putting registered assets into use and comparing a count of plaques with the books: each gets a
-- right of its own, which its menu item shows by and its server functions ask.
SELECT Main.SP_AddRights('[[3690, 3531, "دارايي هاي قبل از بهره برداري", null],
    [3692, 3629, "تهيه مغايرت اموال", null]]'::jsonb);
