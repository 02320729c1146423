#pragma once
// Shareable calls without arguments: an object and a member function, or a
// one-argument member function with its argument stored. Menu entries keep
// their commands this way.
//
//   Functor0<> command = bindMethod(this, &Editor::copyNodes);
//   Functor0<> insert = bindArgument(bindMethod1(this, &Editor::insertElement), item);
//   command();

#include "Diagnostics/Assert.h"
#include "Util/Serialization/Serialization.h"

#include <concepts>
#include <type_traits>
#include <utility>

template <class R, class C>
class BindMethod {
public:
    BindMethod(C* object, R (C::*method)()) : object_(object), method_(method) {}
    R operator()() const { return (object_->*method_)(); }

private:
    C* object_;
    R (C::*method_)();
};

template <class R, class C, class A>
class BindMethod1 {
public:
    BindMethod1(C* object, R (C::*method)(A)) : object_(object), method_(method) {}
    R operator()(A argument) const { return (object_->*method_)(argument); }

private:
    C* object_;
    R (C::*method_)(A);
};

template <class B, class A>
class BindArgument {
public:
    BindArgument(B binder, A argument) : binder_(std::move(binder)), argument_(std::move(argument)) {}
    auto operator()() const { return binder_(argument_); }

private:
    B binder_;
    A argument_;
};

template <class R, class C>
BindMethod<R, C> bindMethod(C* object, R (C::*method)())
{
    return BindMethod<R, C>(object, method);
}

template <class R, class C, class A>
BindMethod1<R, C, A> bindMethod1(C* object, R (C::*method)(A))
{
    return BindMethod1<R, C, A>(object, method);
}

template <class B, class A>
BindArgument<B, A> bindArgument(B binder, A argument)
{
    return BindArgument<B, A>(std::move(binder), std::move(argument));
}

template <class R = void>
class Functor0 {
public:
    class FunctorImplBase : public ShareHandleBase {
    public:
        virtual R operator()() = 0;
    };

    template <class F>
    class FunctorImpl : public FunctorImplBase {
    public:
        explicit FunctorImpl(F binder) : binder_(std::move(binder)) {}
        R operator()() override { return binder_(); }

    private:
        F binder_;
    };

    Functor0() = default;
    template <class F>
        requires(!std::same_as<std::decay_t<F>, Functor0> && std::invocable<F&>)
    Functor0(F binder) : impl_(new FunctorImpl<std::decay_t<F>>(std::move(binder)))
    {
    }

    R operator()() const
    {
        if (!impl_) {
            xassert(0);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R();
        }
        return (*impl_)();
    }

    bool empty() const { return !impl_; }
    explicit operator bool() const { return bool(impl_); }

private:
    ShareHandle<FunctorImplBase> impl_;
};
