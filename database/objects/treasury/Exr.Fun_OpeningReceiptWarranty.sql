-- The rules of an opening received guarantee letter (kind 225, Exr.SP_SaveOpening), in the order the user is
-- told them: a cash box the user keeps as cashier on the receipt date, the giver a person or a company, the
-- issuing bank, the letter's number new among the company's received letters, its dates, a currency the box
-- holds, its amount and rate (1 in the base currency). Fills the header and the line.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningReceiptWarranty(p_company integer, p_user integer, p_row jsonb,
                                                          INOUT h Tbl_Exr_HeadDocument,
                                                          INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_boxes integer[] := Exr.Fun_CashierBoxes(p_company, p_user, h.DocumentDate);
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(rncash integer, rnpersona integer, rncompany integer,
        drnbank integer, rnvaluta integer, aggreementnumber varchar, agreementdate varchar, expirationdate varchar,
        num numeric, ratevaluta numeric, des varchar);
    IF r.rncash IS NULL OR (v_boxes IS NOT NULL AND NOT r.rncash = ANY (v_boxes))
       OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = r.rncash
                                                          AND c.Active = 1) THEN
        RAISE EXCEPTION 'صــنــــدوق نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codecash';
    END IF;
    IF NOT Exr.Fun_PartyValid(p_company, r.rnpersona, r.rncompany) THEN
        RAISE EXCEPTION 'پرداخت کننده نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeformal';
    END IF;
    IF r.drnbank IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b
                                         WHERE b.Company = p_company AND b.RecNo = r.drnbank) THEN
        RAISE EXCEPTION 'بانک را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'drnbank';
    END IF;
    IF r.rnvaluta IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_StockCash s
                                          WHERE s.Company = p_company AND s.RefCash = r.rncash
                                            AND s.RefValuta = r.rnvaluta) THEN
        RAISE EXCEPTION 'نوع ارز را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'codevaluta';
    END IF;
    l := Exr.Fun_OpeningWarrantyLine(p_company, h, p_row, r.rnvaluta, l);
    h.RNCash := r.rncash;
    h.RNPersona := r.rnpersona;
    h.RNCompany := r.rncompany;
    h.RNBank := r.drnbank;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningReceiptWarranty(integer, integer, jsonb, Tbl_Exr_HeadDocument,
                                                      Tbl_Exr_DetailDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningReceiptWarranty IS
    'Checks and fills an opening received guarantee letter. Called by Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
