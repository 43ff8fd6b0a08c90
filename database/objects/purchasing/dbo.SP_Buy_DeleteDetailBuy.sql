-- Deletes a related good of a service purchase document of the session's company, under the same rights as
-- its save (dbo.SP_Buy_SaveDetailBuy); the document's other rows stay.
DROP FUNCTION IF EXISTS dbo.SP_Buy_DeleteDetailBuy(integer);
CREATE FUNCTION dbo.SP_Buy_DeleteDetailBuy(p_drecno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_issuer integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2103);
    SELECT h.IssuantID INTO v_issuer FROM Tbl_Buy_DetailBuy b
      JOIN Tbl_Buy_HeadDocument h ON h.Company = b.Company AND h.RecNo = b.RefRecNo
     WHERE b.Company = v_actor.Company AND b.DRecNo = p_drecno FOR KEY SHARE OF h;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_issuer, 'Edit') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM Tbl_Buy_DetailBuy b WHERE b.Company = v_actor.Company AND b.DRecNo = p_drecno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteDetailBuy(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteDetailBuy(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeleteDetailBuy IS
    'Deletes a related good of a service purchase document. Called by the related products window.';
