-- The automatic counter accounts of a warehouse document's rows (AccRNMoein), by the document kind's
-- source (Clr.Fun_KindRowMoein, which the posting reads for a row given none): the fixed accounts, the
-- accounts by inventory kind and item group (rows matched by none keep their account), or the consumption rules
-- (dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein). Needs the kind's account-assignment right; a document
-- above state 3 is passed over. One transaction. Result: true when the document was assigned.
CREATE OR REPLACE FUNCTION Clr.SP_AssignDocumentMoein(p_company integer, p_document integer, p_lenkind integer)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_head record;
    v_source record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    SELECT h.IndexDocument, h.IndexState, Clr.Fun_FormalKind(h.Company, h.RNFormal) AS FormalKind, r.AccountRight
      INTO v_head
      FROM Tbl_Clr_HeadDocument h LEFT JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument
     WHERE h.Company = v_actor.Company AND h.RecNo = p_document FOR UPDATE OF h;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM Clr.SP_RequireRight(coalesce(v_head.AccountRight, 0));
    IF v_head.IndexState > 3 THEN
        RETURN false;
    END IF;
    SELECT * INTO v_source FROM Clr.Fun_KindMoeinSource(v_head.IndexDocument, v_head.FormalKind);
    IF v_head.IndexDocument IN (1041, 1042, 1121, 1122, 1123, 1131, 1135, 1136) THEN
        PERFORM dbo.SP_Clr_DocumentAutoSaveMoeinFromWasterMoein(v_actor.Company, p_document, NULL, p_lenkind);
        RETURN true;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    IF v_source.Fix IS NOT NULL OR v_source.KindColumn IS NOT NULL THEN
        -- Rows the maps give nothing keep their account, and a row a voucher carries keeps its own.
        UPDATE Tbl_Clr_DetailDocument d
           SET AccRNMoein = coalesce(Clr.Fun_KindRowMoein(v_actor.Company, v_head.IndexDocument, v_head.FormalKind,
                                                          d.RNObject, d.RNDProject, d.RNDCostCenter), d.AccRNMoein)
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_document AND d.DIndexState < 4;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    RETURN v_source.Fix IS NOT NULL OR v_source.KindColumn IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_AssignDocumentMoein(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_AssignDocumentMoein(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_AssignDocumentMoein IS
    'Assigns the counter accounts of a warehouse document''s rows from the maps by its kind; the contract is in the file''s head. Called by the document window and the account-assignment window.';
