-- Marks documents written to a branch's transfer files as sent by this company: their headers' RegistryKey
-- and their rows' DRegistryKey become the company's transfer key (its number). Only documents of kinds the
-- user may read. The installation role names the company; for a user the session gives it. Rights: 1388.
-- Result: how many documents were marked.
CREATE OR REPLACE FUNCTION Clr.SP_MarkDocumentsSent(p_company integer, p_recnos integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_count integer;
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    PERFORM Clr.SP_RequireRight(1388);
    UPDATE Tbl_Clr_HeadDocument d SET RegistryKey = v_actor.Company
     WHERE d.Company = v_actor.Company AND d.RecNo = ANY (p_recnos)
       AND (Main.Fun_IsInstallationRole() OR d.IndexDocument = ANY (Clr.Fun_ReadableKinds()));
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Tbl_Clr_DetailDocument r SET DRegistryKey = v_actor.Company
     WHERE r.Company = v_actor.Company AND r.RefRecNo = ANY (p_recnos)
       AND (Main.Fun_IsInstallationRole() OR r.DIndexDocument = ANY (Clr.Fun_ReadableKinds()));
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_MarkDocumentsSent(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_MarkDocumentsSent(integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_MarkDocumentsSent IS
    'Marks warehouse documents as sent to the branch. Called by the document send window (warehouse/exchange/Unit_Clr_DocumentExchange).';
