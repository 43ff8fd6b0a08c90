-- The roles of the kind-and-group account map as its windows label them, in the map's column order
-- (Clr.Fun_KindMoeinColumn): the windows list them and the posting's refusals name them from here.
CREATE OR REPLACE FUNCTION Clr.Fun_KindMapRoleNames()
RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY['معين موجودي', 'معين خريد برآوردي', 'معين پيش پرداخت خريد', 'معين واسط  بهای سفارش و خرید',
                 'معين کالاي در جريان ساخت', 'معين قيمت تمام شده کالاي فروش رفته',
                 'معين بستانکار خريد داخلي(اشخاص)', 'معين بستانکار خريد داخلي(شرکتها)', 'معين بستانکار خريد خارجي',
                 'معين اضافات انبار گرداني', 'معين کسورات انبار گرداني', 'معين انحراف نرخ خريد(استاندارد)',
                 'معين انحراف نرخ مصرف(استاندارد)', 'معين هزینه خرید کالا']
$$;

COMMENT ON FUNCTION Clr.Fun_KindMapRoleNames IS
    'The kind-and-group map''s role labels in column order; read by the map windows and Clr.Fun_PostingAccountWhere.';
