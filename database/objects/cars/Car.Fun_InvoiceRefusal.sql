-- Why a car invoice may not be changed now, or null: its goods left the warehouse in a confirmed delivery
-- (a note of the invoice, RefSale, in state 2), so it stays as delivered; or, with p_adding (a factor is being
-- added), a shop sale wrote its rows, or its form and process let no factor be added
-- (Sal.Fun_PermissionsAddBelong 0) or no quantity factor (3, a return form), the message naming the invoice
-- window's caption of its kind. Null too for a document that is no car invoice of the company. The company
-- comes from the session; the installation role names it.
CREATE OR REPLACE FUNCTION Car.Fun_InvoiceRefusal(p_document integer, p_adding boolean DEFAULT false,
                                                  p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Car.Fun_Company(p_company);
    v_invoice record;
BEGIN
    SELECT h.RefProcess, h.RefForm, i.InvoiceKind INTO v_invoice
      FROM Car.Tbl_Invoice i
      JOIN Sal.Tbl_HeadDocument h ON h.Company = i.Company AND h.RecNo = i.RefDocument
     WHERE i.Company = v_company AND i.RefDocument = p_document;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument n
                WHERE n.Company = v_company AND n.RefSale = p_document AND n.IndexState = 2) THEN
        RETURN 'برای این فاکتور حواله تحویل فروش زده شده است، امکان ویرایش وجود ندارد';
    END IF;
    IF NOT p_adding THEN
        RETURN NULL;
    END IF;
    -- Rows a shop sale wrote: the factors are the shop's (the sale save holds them so too).
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                WHERE d.Company = v_company AND d.RefRecNo = p_document AND btrim(d.Des) = 'فروش فروشگاهي') THEN
        RETURN 'از سند فوق در اسناد فروشگاه استفاده شده است.';
    END IF;
    RETURN CASE Sal.Fun_PermissionsAddBelong(v_company, v_invoice.RefProcess, v_invoice.RefForm)
               WHEN 0 THEN 'امکان اضافه کردن عامل در فرم '
               WHEN 3 THEN 'امکان اضافه کردن عامل مقداری در فرم '
           END
           || '"' || CASE v_invoice.InvoiceKind WHEN 2 THEN 'فاکتور گارانتی' WHEN 3 THEN 'فاکتور وارانتی'
                                                 ELSE 'فاکتورکارت طلایی' END || '" وجود ندارد.';
END $$;
REVOKE ALL ON FUNCTION Car.Fun_InvoiceRefusal(integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.Fun_InvoiceRefusal(integer, boolean, integer) TO tarvanel_user;
COMMENT ON FUNCTION Car.Fun_InvoiceRefusal IS
    'Why a car invoice may not be changed (a confirmed delivery) or take a new factor (its form and process), or null. Called by TForm_Car_Factor, Car.SP_SaveInvoiceLink and Car.Trg_InvoiceChange.';
