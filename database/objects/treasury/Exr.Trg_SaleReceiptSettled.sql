-- A treasury line based on a customer receipt row of sales (AdvertIndex 3999) settles the row's amount, for
-- every writer: what it takes moves the row's kept settled amount by delta under that kept row's lock, and
-- the row is never settled beyond its own amount; a row that is not the company's refuses the line. Outside
-- the export of sales (which names its documents itself, 'Exr.SaleExport'), the row then names the line's
-- document and its receipt is complete once every money row (cheque, bank, cash) names one, under the
-- sales side's treasury switch; the row is released when its last line is gone (Exr.Trg_SaleExportLink).
CREATE OR REPLACE FUNCTION Exr.Trg_SaleReceiptSettled()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_settled numeric;
    v_switched boolean;
BEGIN
    IF TG_OP <> 'INSERT' AND OLD.AdvertIndex = 3999 AND coalesce(OLD.AdvertRecNo, 0) > 0 THEN
        UPDATE Tbl_Exr_SaleReceiptSettled s SET Settled = s.Settled - coalesce(OLD.Num, 0)
         WHERE s.Company = OLD.Company AND s.RefRecieve = OLD.AdvertRecNo;
    END IF;
    IF TG_OP = 'DELETE' OR NEW.AdvertIndex IS DISTINCT FROM 3999 THEN
        RETURN NULL;
    END IF;
    SELECT r.Num, r.RefRecNo, r.RefExchange INTO v_row FROM Sal.Tbl_RecieveInfo r
     WHERE r.Company = NEW.Company AND r.RecNo = NEW.AdvertRecNo;
    IF NOT FOUND OR coalesce(NEW.Num, 0) <= 0 THEN
        RAISE EXCEPTION 'وصولی مبنا معتبر نیست' USING ERRCODE = 'check_violation',
            DETAIL = format('line %s', NEW.DRecNo);
    END IF;
    INSERT INTO Tbl_Exr_SaleReceiptSettled AS s (Company, RefRecieve, Settled)
    VALUES (NEW.Company, NEW.AdvertRecNo, NEW.Num)
    ON CONFLICT (Company, RefRecieve) DO UPDATE SET Settled = s.Settled + EXCLUDED.Settled
    RETURNING s.Settled INTO v_settled;
    IF v_settled > v_row.Num THEN
        RAISE EXCEPTION 'مبلغ بیش از مانده وصولی مبنا است' USING ERRCODE = 'check_violation',
            DETAIL = format('line %s', NEW.DRecNo);
    END IF;
    IF Main.Fun_RuleSwitchedOff('Exr.SaleExport') OR v_row.RefExchange IS NOT DISTINCT FROM NEW.RefRecNo THEN
        RETURN NULL;
    END IF;
    v_switched := Main.Fun_RuleSwitchedOff('Sal.ReceiptTreasury');
    PERFORM 1 FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = NEW.Company AND h.RecNo = v_row.RefRecNo FOR UPDATE;
    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', true);
    UPDATE Sal.Tbl_RecieveInfo r SET RefExchange = NEW.RefRecNo
     WHERE r.Company = NEW.Company AND r.RecNo = NEW.AdvertRecNo;
    UPDATE Sal.Tbl_HeadRecieveInfo h SET IndexStatus = 2
     WHERE h.Company = NEW.Company AND h.RecNo = v_row.RefRecNo AND h.IndexStatus <> 2
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                        WHERE r.Company = h.Company AND r.RefRecNo = h.RecNo AND r.IndexKind IN (1, 2, 3)
                          AND r.RefExchange IS NULL);
    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', v_switched);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_SaleReceiptSettled() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_SaleReceiptSettled
    AFTER INSERT OR DELETE OR UPDATE OF AdvertIndex, AdvertRecNo, Num ON Tbl_Exr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_SaleReceiptSettled();

COMMENT ON FUNCTION Exr.Trg_SaleReceiptSettled IS
    'Keeps what treasury lines settle of sales receipt rows and links the rows to their documents. Trigger function of Trg_SaleReceiptSettled.';
COMMENT ON TRIGGER Trg_SaleReceiptSettled ON Tbl_Exr_DetailDocument IS
    'Moves the settled amounts of sales receipt rows by delta under lock (Exr.Trg_SaleReceiptSettled).';
