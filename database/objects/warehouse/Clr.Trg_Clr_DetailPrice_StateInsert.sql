-- Price rows added to a part posted or posted warehouse document row (state 4, 5, its own or its header's),
-- for every writer, the installation role's direct statements too, only through pricing's own steps, which
-- switch 'Clr.PricingState' off in their definer function (see Clr.Trg_Clr_DetailPrice_State), and a
-- definer save that asked the state of the rows it has just written itself ('Clr.NewPricesChecked', switched
-- off for its insert alone: the purchase invoice's, dbo.SP_Buy_SaveInvoice): checked once
-- a statement over the rows it added, so that a document's save pays one look-up, not one a row. Planned
-- for the statement (EXECUTE), each price's row and header probed by their keys alone (the company checked
-- on what the key finds, OFFSET 0 keeping it out of the index search): a plan kept from a one-row save read
-- the document rows whole for every price of a large statement, and a company the statistics have not seen
-- made any index that begins with the company look as cheap as the key's.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailPrice_StateInsert()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_count bigint;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Clr.PricingState') OR Main.Fun_RuleSwitchedOff('Clr.NewPricesChecked') THEN
        RETURN NULL;
    END IF;
    -- Prices of many rows saved with their document in one transaction: its rows are analysed first, as
    -- rows no statistics have seen are taken for none and each probe would read the company's rows whole.
    EXECUTE 'SELECT count(*) FROM clr_new_prices' INTO v_count;
    IF v_count = 0 THEN
        RETURN NULL;
    ELSIF v_count >= 1000 THEN
        ANALYZE Tbl_Clr_DetailDocument;
        ANALYZE Tbl_Clr_HeadDocument;
    END IF;
    EXECUTE 'SELECT d.Row, d.DRecNo, greatest(d.DIndexState, h.IndexState) AS State, n.RecNo
               FROM clr_new_prices n
               CROSS JOIN LATERAL (SELECT d.Company, d.Row, d.DRecNo, d.DIndexState, d.RefRecNo
                                     FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = n.RefRecNo OFFSET 0) d
               CROSS JOIN LATERAL (SELECT h.Company, h.IndexState FROM Tbl_Clr_HeadDocument h
                                    WHERE h.RecNo = d.RefRecNo OFFSET 0) h
              WHERE d.Company = n.Company AND h.Company = n.Company
                AND greatest(d.DIndexState, h.IndexState) >= 4
              ORDER BY n.Company, d.DRecNo, n.RecNo LIMIT 1' INTO v_row;
    IF v_row.RecNo IS NOT NULL THEN
        RAISE EXCEPTION '%', 'ردیف ' || coalesce(v_row.Row::text, '') || ' در وضعیت "'
            || Clr.Fun_DocumentStateName(v_row.State) || '" می باشد و قیمت آن جز با قیمت گذاری تغییر نمی کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s of row %s', v_row.RecNo, v_row.DRecNo);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailPrice_StateInsert() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DetailPrice_StateInsert AFTER INSERT ON Tbl_Clr_DetailPrice
    REFERENCING NEW TABLE AS clr_new_prices FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailPrice_StateInsert();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailPrice_StateInsert IS
    'Holds part posted and posted warehouse document rows from new price rows but through pricing''s own steps. Trigger function of Trg_Clr_DetailPrice_StateInsert.';
COMMENT ON TRIGGER Trg_Clr_DetailPrice_StateInsert ON Tbl_Clr_DetailPrice IS
    'No price row is added to a part posted or posted row but by pricing''s own steps (Clr.Trg_Clr_DetailPrice_StateInsert).';
