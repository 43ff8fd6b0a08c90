-- The right of an exit or return kind's account button: the account window of 3521-3524, the further
-- information of the others (0: the button needs no right); null for another kind.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_ExportAccountRight(p_kind integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT v.r
      FROM (VALUES (3505, 0), (3506, 0), (3520, 3649), (3521, 3603), (3522, 3609), (3523, 3615), (3524, 3621),
                   (3525, 3651)) AS v (k, r)
     WHERE v.k = p_kind
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_ExportAccountRight(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_ExportAccountRight IS
    'The account button''s right of an asset exit kind. Used by the exit window and the saves of its account and further information.';
