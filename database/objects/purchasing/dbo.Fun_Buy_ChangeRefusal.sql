-- Why a stored purchase invoice of the session's company may no longer be changed, deleted or taken back
-- (dbo.Fun_Buy_FrozenReason), empty when it may or when the user may not read it.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ChangeRefusal(p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169
                      AND (v_actor.UserID = 0 OR 1169 = ANY (Clr.Fun_ReadableKinds()))) THEN
        RETURN '';
    END IF;
    RETURN coalesce(dbo.Fun_Buy_FrozenReason(v_actor.Company, p_recno), '');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ChangeRefusal(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ChangeRefusal(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ChangeRefusal IS
    'Why a stored purchase invoice may no longer change, empty when it may. Called by BuyDailyDocumentsData::fChangeRefusal.';
