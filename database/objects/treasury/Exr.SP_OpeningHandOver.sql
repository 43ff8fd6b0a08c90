-- The hand-over of an opening received cheque (207) or note (237) that was with a bank (IndexNow 3) or a
-- lawyer (4) when the company began here: a hand-over (208 or 238, Established, no articles) on the header's
-- hand-over date to the row's receiver (rnaccountbank, or drnpersona or drncompany), whose line continues
-- the receipt line. It takes the next free hand-over number, as the receipt's may be taken by an ordinary
-- hand-over, under its kind's series lock. Called inside the opening saves.
CREATE OR REPLACE FUNCTION Exr.SP_OpeningHandOver(p_company integer, p_user integer, p_row jsonb,
                                                       h Tbl_Exr_HeadDocument, l Tbl_Exr_DetailDocument)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    t Tbl_Exr_HeadDocument%ROWTYPE;
    tl Tbl_Exr_DetailDocument%ROWTYPE;
BEGIN
    IF h.IndexNow NOT IN (3, 4) THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(rnaccountbank integer, drnpersona integer, drncompany integer);
    t.Company := p_company;
    t.IndexDocument := CASE h.IndexDocument WHEN 207 THEN 208 ELSE 238 END;
    t.IndexKind := CASE WHEN h.IndexNow = 3 THEN 1 ELSE 3 END;
    t.IndexKind1 := 0;
    t.Established := 1;
    t.Accounting := 0;
    t.IndexState := 1;
    t.IndexBase := 1;
    t.FiscalYear := h.FiscalYear;
    t.RNFiscalYear := h.RNFiscalYear;
    t.DocumentDate := h.TransferDate;
    t.RNAccountBank_Formal := CASE WHEN h.IndexNow = 3 THEN r.rnaccountbank END;
    t.RNPersona := CASE WHEN h.IndexNow = 4 THEN r.drnpersona END;
    t.RNCompany := CASE WHEN h.IndexNow = 4 AND r.drnpersona IS NULL THEN r.drncompany END;
    t.IssuantID := p_user;
    t.SumRial := l.Rial;
    PERFORM Exr.SP_LockNumberSeries(p_company, t.FiscalYear, t.IndexDocument);
    SELECT coalesce(max(d.DocumentNo), 0) + 1 INTO t.DocumentNo FROM Tbl_Exr_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = t.FiscalYear AND d.IndexDocument = t.IndexDocument
       AND (d.Accounting = 1 OR d.Established = 1);
    SELECT coalesce(max(d.AdvertNo), 0) + 1 INTO t.AdvertNo FROM Tbl_Exr_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = t.FiscalYear AND d.IndexDocument = t.IndexDocument;
    t.DayNo := Main.Fun_NextDayNo('Tbl_Exr_HeadDocument', p_company, NULL, t.DocumentDate, NULL);
    t.RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadDocument');
    INSERT INTO Tbl_Exr_HeadDocument SELECT (t).*;
    tl := l;
    tl.DRecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailDocument');
    tl.RefRecNo := t.RecNo;
    tl.AdvertRecNo := l.DRecNo;
    tl.Id_OperationConsts := NULL;
    tl.RNMoein := NULL;
    INSERT INTO Tbl_Exr_DetailDocument SELECT (tl).*;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_OpeningHandOver(integer, integer, jsonb, Tbl_Exr_HeadDocument, Tbl_Exr_DetailDocument)
    FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_OpeningHandOver IS
    'Writes the opening hand-over of a received cheque or note. Called by Exr.SP_SaveOpeningCheque and Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
