-- The rights of an acquisition kind: new, edit, delete, account information and editing its amounts.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_KindRights(p_kind integer, OUT RightNew integer, OUT RightEdit integer,
                                                 OUT RightDelete integer, OUT RightAccount integer,
                                                 OUT RightAmounts integer, OUT IndexImport smallint)
LANGUAGE sql IMMUTABLE AS $$
    SELECT v.n, v.e, v.d, v.a, v.m, v.i::smallint
      FROM (VALUES (3501, 3533, 3534, 3535, 3536, 3537, 2), (3502, 3541, 3542, 3543, 3544, 3545, 3),
                   (3503, 3549, 3550, 3551, 3552, 3553, 4), (3504, 3557, 3558, 3559, 3560, 3561, 5))
           AS v (k, n, e, d, a, m, i)
     WHERE v.k = p_kind
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_KindRights(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_KindRights IS
    'Rights and thread origin of the acquisition kinds 3501-3504; nothing for another kind. Called by the acquisition functions and window.';
