-- A new header whose lines came first (the voucher save writes a new voucher's lines, then takes its
-- numbers and writes the header once with them): what the lines' own statement could not do without their
-- header is done here, once a statement, for the new headers that already have lines. The lines are held to
-- the rules of their voucher (dbo.Fun_Acc_LinesRefusal, as new lines), their amounts go to the kept
-- balances, and the voucher is marked for the balance check at commit. A header written before its lines,
-- as every other writer does, has none yet: one probe by key, and nothing more.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_HeadDocumentInserted()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Head_New n
                    WHERE EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                                   WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo)) THEN
        RETURN NULL;
    END IF;
    SELECT r.Refusal INTO v_refusal
      FROM Head_New n
     CROSS JOIN LATERAL (SELECT dbo.Fun_Acc_LinesRefusal(n.Company, n.RecNo, true) AS Refusal) r
     WHERE r.Refusal IS NOT NULL
       AND EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                    WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo)
     ORDER BY n.Company, n.RecNo
     LIMIT 1;
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
        SELECT ROW(1, h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
               coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
               coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
               d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject,
               d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
               d.RNSaleGroupCustomer, coalesce(h.SystemDocument, 0))::Acc.Typ_BalanceLine
          FROM Head_New h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo));
    -- A mark the lines left and no check has taken yet is checked at commit, with this header there.
    INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
    SELECT n.Company, n.RecNo FROM Head_New n
     WHERE EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                    WHERE d.Company = n.Company AND d.RefRecNo = n.RecNo)
       AND NOT EXISTS (SELECT 1 FROM Acc.Tbl_VoucherBalanceDue m
                        WHERE m.Company = n.Company AND m.RecNo = n.RecNo);
    RETURN NULL;
END $$;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes it.
DROP TRIGGER IF EXISTS Trg_Acc_HeadDocumentInserted ON Tbl_Acc_HeadDocumentAccounting;
CREATE TRIGGER Trg_Acc_HeadDocumentInserted AFTER INSERT ON Tbl_Acc_HeadDocumentAccounting
    REFERENCING NEW TABLE AS Head_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_HeadDocumentInserted();

COMMENT ON FUNCTION dbo.Trg_Acc_HeadDocumentInserted IS
    'For new voucher headers whose lines were written first: holds the lines to their voucher''s rules, adds them to the kept balances and marks the voucher for the balance check.';
COMMENT ON TRIGGER Trg_Acc_HeadDocumentInserted ON Tbl_Acc_HeadDocumentAccounting IS
    'Lines written before their header: their rules, kept balances and balance check (dbo.Trg_Acc_HeadDocumentInserted).';
