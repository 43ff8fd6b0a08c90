-- The gift rows that the quantity factors of a sale document give, as the save writes them: one row of
-- Sal.Tbl_DetailDocument (IsGift 1, IsGiftForDRecNo the sold row), one Sal.Tbl_DetailQtyBelong row naming the
-- sold row (RefDRecNo) and the gift row (RefBaseDRecNo) with the factor, and the gift's deduction on the gift
-- row in Sal.Tbl_DetailBelong (AmountBelong, IndexType 2). The arguments and the values are those of
-- Sal.SP_BelongTODetailDocument (its lines of LineKind 2); RowKey is the sold row's key as the caller gave it.
-- A gift whose price neither the user typed nor a sold row of the same item and unit gives is refused, the
-- refusal's detail naming it (JSON: giftprice with belong, row, gift and name).
-- Removing a factor removes its gifts: a gift row goes with its quantity-factor row and the other way round
-- (Sal.Trg_DetailQtyBelong_Gift and the gift row's key), so a save that deletes the document's quantity-factor
-- rows before writing these again leaves no gift behind.
-- p_lines: the evaluation's lines of LineKind 2 (as JSON of its result rows) where the caller has valued the
-- factors already with these arguments, so that they are not valued twice; null values them here.
DROP FUNCTION IF EXISTS Sal.Fun_SaleFactorGifts(integer, jsonb, jsonb, jsonb);
CREATE OR REPLACE FUNCTION Sal.Fun_SaleFactorGifts(p_company integer, p_document jsonb, p_rows jsonb,
                                                   p_choices jsonb DEFAULT '[]', p_lines jsonb DEFAULT NULL)
RETURNS TABLE (RowKey integer, RefBelong integer, Gift integer, SoldRow integer, KindOfService integer,
               RNObject integer, RNCellar integer, RNScruple integer, PriScruple integer, ForScruple integer,
               Qty numeric, PriQty numeric, ForQty numeric, Rate numeric, Amount numeric, AmountBelong numeric,
               CurAmountBelong numeric, IsChange smallint, Des varchar)
LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_missing record;
BEGIN
    IF p_lines IS NULL THEN
        SELECT coalesce(jsonb_agg(to_jsonb(l)), '[]') INTO p_lines
          FROM Sal.SP_BelongTODetailDocument(p_company, p_document, p_rows, p_choices) l
         WHERE l.LineKind = 2;
    END IF;
    -- The first gift without a price, refused with what names it to the window that asks its price: the
    -- factor, the sold row's number and the gift.
    SELECT l.RefBelong, l.Gift, coalesce((e.v ->> 'Row')::integer, e.o::integer) AS Row,
           coalesce((SELECT ob.NameObject FROM dbo.Tbl_Clr_DefineObject ob
                      WHERE l.KindOfService = 1 AND ob.Company = v_company AND ob.RecNo = l.RefObject),
                    (SELECT sv.ServiceName FROM Sal.Tbl_DefineService sv
                      WHERE l.KindOfService = 2 AND sv.Company = v_company AND sv.RecNo = l.RefObject),
                    l.RefObject::text) AS Name
      INTO v_missing
      FROM jsonb_to_recordset(p_lines) AS l(RowKey integer, RefBelong integer, Gift integer, KindOfService integer,
                                            RefObject integer, RateGift numeric, CalOrdering integer)
      JOIN jsonb_array_elements(p_rows) WITH ORDINALITY AS e(v, o) ON (e.v ->> 'Key')::integer = l.RowKey
     WHERE l.RateGift IS NULL
     ORDER BY 3, l.CalOrdering, l.RefBelong, l.Gift LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', format('قیمت اشانتیون «%s» مشخص نیست؛ قیمت آن را وارد کنید.', v_missing.Name)
            USING ERRCODE = 'check_violation',
                  DETAIL = jsonb_build_object('giftprice', jsonb_build_object(
                      'belong', v_missing.RefBelong, 'row', v_missing.Row, 'gift', v_missing.Gift,
                      'name', v_missing.Name))::text;
    END IF;
    RETURN QUERY
    WITH g AS (
        SELECT l.* FROM jsonb_to_recordset(p_lines)
                            AS l(RowKey integer, RefBelong integer, Gift integer, KindOfService integer,
                                 RefObject integer, RefCellar integer, RefScruple integer, PriScruple integer,
                                 ForScruple integer, Qty numeric, PriQty numeric, ForQty numeric, RateGift numeric,
                                 AmountBelong numeric, CurAmountBelong numeric, IsChange smallint,
                                 CalOrdering integer)),
    sold AS (
        SELECT (e->>'Key')::integer AS k, coalesce((e->>'Row')::integer, o::integer) AS ord
          FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS a(e, o)),
    named AS (
        SELECT g.*, sold.ord,
               coalesce((SELECT ob.NameObject FROM dbo.Tbl_Clr_DefineObject ob
                          WHERE g.KindOfService = 1 AND ob.Company = v_company AND ob.RecNo = g.RefObject),
                        (SELECT sv.ServiceName FROM Sal.Tbl_DefineService sv
                          WHERE g.KindOfService = 2 AND sv.Company = v_company AND sv.RecNo = g.RefObject),
                        g.RefObject::text) AS name
          FROM g JOIN sold ON sold.k = g.RowKey)
    SELECT n.RowKey, n.RefBelong, n.Gift, n.ord, n.KindOfService, n.RefObject, n.RefCellar, n.RefScruple,
           n.PriScruple, n.ForScruple, n.Qty, n.PriQty, n.ForQty,
           n.RateGift,
           n.AmountBelong, n.AmountBelong, n.CurAmountBelong, n.IsChange,
           ('تخفیف ردیف ' || n.ord)::varchar
      FROM named n
     ORDER BY n.ord, n.CalOrdering, n.RefBelong, n.Gift;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SaleFactorGifts(integer, jsonb, jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SaleFactorGifts(integer, jsonb, jsonb, jsonb, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SaleFactorGifts IS
    'The gift rows the quantity factors of a sale document give, refused where a gift has no price. Called by the sale document save.';
