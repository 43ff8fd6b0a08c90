-- Whether the session's user holds the right for a document of the kind: the right itself, or a twin that
-- stands in for it everywhere or for that kind alone (Main.Tbl_RightTwins).
CREATE OR REPLACE FUNCTION Main.Fun_HasKindRight(p_state_index integer, p_kind integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_HasRight(p_state_index)
        OR EXISTS (SELECT 1 FROM Main.Tbl_RightTwins t
                    WHERE t.RightNo = p_state_index AND t.DocumentKind = p_kind AND Main.Fun_HasRight(t.Twin));
END $$;
REVOKE ALL ON FUNCTION Main.Fun_HasKindRight(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_HasKindRight(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_HasKindRight IS
    'Whether the session user holds a right, or its twin, for a document of the kind. Called by Clr.SP_ConfirmDocument.';
