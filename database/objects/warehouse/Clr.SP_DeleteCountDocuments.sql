-- Deletes the system's stock-count documents p_recnos that a cancellation of confirmation or the serial
-- count's delete takes, rows first: confirmed documents, so only this step deletes them (the state triggers' rule 'Clr.DeleteConfirmed'),
-- and only for a user who holds the delete right of each of their kinds.
CREATE OR REPLACE FUNCTION Clr.SP_DeleteCountDocuments(p_company integer, p_recnos integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_right integer;
BEGIN
    IF coalesce(cardinality(p_recnos), 0) = 0 THEN
        RETURN;
    END IF;
    FOR v_right IN SELECT DISTINCT r.DeleteRight FROM Tbl_Clr_HeadDocument h
                     JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument
                    WHERE h.Company = p_company AND h.RecNo = ANY (p_recnos) ORDER BY 1 LOOP
        PERFORM Clr.SP_RequireRight(v_right);
    END LOOP;
    PERFORM Main.SP_SwitchRule('Clr.DeleteConfirmed', true);
    DELETE FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = ANY (p_recnos);
    DELETE FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = ANY (p_recnos);
    PERFORM Main.SP_SwitchRule('Clr.DeleteConfirmed', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteCountDocuments(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_DeleteCountDocuments IS
    'Deletes the system stock-count documents a cancellation of confirmation or a serial count''s delete takes, with their kinds'' delete right. Called by Clr.SP_CancelConfirmDocument, Clr.SP_CancelConfirmValue and Clr.SP_DeleteCountSerialDocument.';
