-- The amount and quantity factors of a sale document being saved, as the caller gives them: the one place
-- where the save stores factor values. Until the server's evaluation of the document's factors takes their
-- place here, the amounts are the window's (its factor windows and its evaluation). Each array replaces the
-- document's factors of its kind; null keeps the stored ones (those of deleted rows went with them).
-- A factor names its row by the row's Row number ("Row", among pg_temp.Tmp_Sal_Lines) or by its stored key
-- ("RefDRecNo"); a quantity factor its gift row the same way ("BaseRow", "RefBaseDRecNo"). Factors of a row
-- the document does not hold are refused. Keys come from the key counter. The working tables are
-- Sal.SP_LoadDocumentLines'.
CREATE OR REPLACE FUNCTION Sal.SP_SaveDocumentFactors(p_company integer, p_recno integer, p_factors jsonb,
                                                      p_qty_factors jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_key integer;
BEGIN
    IF p_factors IS NOT NULL AND jsonb_typeof(p_factors) = 'array' THEN
        DELETE FROM Sal.Tbl_DetailBelong b WHERE b.Company = p_company AND b.RefRecNo = p_recno;
        DELETE FROM pg_temp.tmp_sal_factors;
        INSERT INTO pg_temp.tmp_sal_factors
        SELECT e.n, coalesce((SELECT l.DRecNo FROM pg_temp.tmp_sal_lines l WHERE l.Row = (j.v ->> 'row')::integer
                               ORDER BY l.Line LIMIT 1),
                             nullif(j.v ->> 'refdrecno', '')::integer),
               (j.v ->> 'refbelong')::integer, (j.v ->> 'indextype')::integer, (j.v ->> 'sumamount')::numeric,
               (j.v ->> 'amount')::numeric, round(coalesce((j.v ->> 'amountbelong')::numeric, 0), 0),
               round(coalesce((j.v ->> 'curamountbelong')::numeric, 0), 4),
               coalesce((j.v ->> 'ischange')::smallint, 0), coalesce((j.v ->> 'islock')::smallint, 0)
          FROM jsonb_array_elements(p_factors) WITH ORDINALITY e(r, n)
         CROSS JOIN LATERAL (SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}') AS v FROM jsonb_each(e.r) k) j;
        IF EXISTS (SELECT 1 FROM pg_temp.tmp_sal_factors f
                    WHERE f.RefDRecNo IS NULL
                       OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                       WHERE d.Company = p_company AND d.DRecNo = f.RefDRecNo AND d.RefRecNo = p_recno)
                       OR coalesce(f.IndexType, 0) NOT IN (1, 2, 3) OR f.RefBelong IS NULL) THEN
            PERFORM Sal.SP_RaiseDocumentError('عوامل سند به ردیف های آن تعلق ندارد.');
        END IF;
        SELECT count(*) INTO v_count FROM pg_temp.tmp_sal_factors;
        IF v_count > 0 THEN
            v_key := Main.Fun_TakeKeysByBlock(p_company, 'Sal', 'Tbl_DetailBelong', v_count);
            INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, SumAmount,
                                              Amount, AmountBelong, CurAmountBelong, IsChange, IsLock)
            SELECT p_company, v_key + row_number() OVER (ORDER BY f.N) - 1, p_recno, f.RefDRecNo, f.RefBelong,
                   f.IndexType, f.SumAmount, f.Amount, f.AmountBelong, f.CurAmountBelong, f.IsChange, f.IsLock
              FROM pg_temp.tmp_sal_factors f;
        END IF;
    END IF;
    IF p_qty_factors IS NOT NULL AND jsonb_typeof(p_qty_factors) = 'array' THEN
        DELETE FROM Sal.Tbl_DetailQtyBelong b WHERE b.Company = p_company AND b.RefRecNo = p_recno;
        DELETE FROM pg_temp.tmp_sal_qty_factors;
        INSERT INTO pg_temp.tmp_sal_qty_factors
        SELECT e.n, coalesce((SELECT l.DRecNo FROM pg_temp.tmp_sal_lines l WHERE l.Row = (j.v ->> 'row')::integer
                               ORDER BY l.Line LIMIT 1),
                             nullif(j.v ->> 'refdrecno', '')::integer),
               coalesce((SELECT l.DRecNo FROM pg_temp.tmp_sal_lines l WHERE l.Row = (j.v ->> 'baserow')::integer
                          ORDER BY l.Line LIMIT 1),
                        nullif(j.v ->> 'refbasedrecno', '')::integer),
               (j.v ->> 'refbelong')::integer, (j.v ->> 'refcellar')::integer, (j.v ->> 'refobject')::integer,
               (j.v ->> 'refscruple')::integer, (j.v ->> 'qty')::numeric, (j.v ->> 'priqty')::numeric,
               (j.v ->> 'forqty')::numeric, coalesce((j.v ->> 'ischange')::smallint, 0), (j.v ->> 'rategift')::numeric
          FROM jsonb_array_elements(p_qty_factors) WITH ORDINALITY e(r, n)
         CROSS JOIN LATERAL (SELECT coalesce(jsonb_object_agg(lower(k.key), k.value), '{}') AS v FROM jsonb_each(e.r) k) j;
        IF EXISTS (SELECT 1 FROM pg_temp.tmp_sal_qty_factors f
                    WHERE f.RefDRecNo IS NULL OR f.RefBelong IS NULL
                       OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                       WHERE d.Company = p_company AND d.DRecNo = f.RefDRecNo AND d.RefRecNo = p_recno)
                       OR (f.RefBaseDRecNo IS NOT NULL
                           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                            WHERE d.Company = p_company AND d.DRecNo = f.RefBaseDRecNo
                                              AND d.RefRecNo = p_recno))) THEN
            PERFORM Sal.SP_RaiseDocumentError('عوامل سند به ردیف های آن تعلق ندارد.');
        END IF;
        SELECT count(*) INTO v_count FROM pg_temp.tmp_sal_qty_factors;
        IF v_count > 0 THEN
            v_key := Main.Fun_TakeKeysByBlock(p_company, 'Sal', 'Tbl_DetailQtyBelong', v_count);
            INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBaseDRecNo, RefBelong,
                                                 RefCellar, RefObject, RefScruple, Qty, PriQty, ForQty, IsChange,
                                                 RateGift)
            SELECT p_company, v_key + row_number() OVER (ORDER BY f.N) - 1, p_recno, f.RefDRecNo, f.RefBaseDRecNo,
                   f.RefBelong, f.RefCellar, f.RefObject, f.RefScruple, f.Qty, f.PriQty, f.ForQty, f.IsChange,
                   f.RateGift
              FROM pg_temp.tmp_sal_qty_factors f;
        END IF;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDocumentFactors(integer, integer, jsonb, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_SaveDocumentFactors IS
    'Stores the amount and quantity factors of a sale document being saved, as given. Called by Sal.SP_SaveDocument.';
