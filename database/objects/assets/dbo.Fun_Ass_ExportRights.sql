-- The rights of an exit or return kind: new, edit, delete; nothing for another kind.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_ExportRights(p_kind integer, OUT RightNew integer, OUT RightEdit integer,
                                                   OUT RightDelete integer)
LANGUAGE sql IMMUTABLE AS $$
    SELECT v.n, v.e, v.d
      FROM (VALUES (3505, 3596, 3597, 3598), (3506, 3587, 3588, 3589), (3520, 3592, 3593, 3594),
                   (3521, 3600, 3601, 3602), (3522, 3606, 3607, 3608), (3523, 3612, 3613, 3614),
                   (3524, 3618, 3619, 3620), (3525, 3583, 3584, 3585)) AS v (k, n, e, d)
     WHERE v.k = p_kind
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_ExportRights(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_ExportRights IS
    'Rights of the exit and return kinds 3505, 3506, 3520-3525. Called by the exit functions.';
